/*
 * Holds one graphic and loads it from a file through a table that maps extensions to reader
 * functions. Loading finds the reader by extension, reads the bytes, decodes them, and replaces
 * the held graphic only once all of that has succeeded. OnChange is called after the replacement,
 * so a handler sees the new graphic.
 */
#include "platform/graphics/TPicture.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/PictureKinds.h"
#include "platform/system/Files.h"

namespace {

using FileFormat = TPicture::FileFormat;

// Shared by every picture and alive until the program ends, like the registrations in it.
// The kinds the program reads are there from the start; "jpg" is registered by its user.
std::vector<FileFormat>& FormatTable()
{
    // Being local to the function, the table is built on first use, so a registration made during
    // static initialization also finds it ready.
    static std::vector<FileFormat> formats = {
        {"wmf", "Metafiles", TMetafile::Read},
        {"emf", "Enhanced Metafiles", TMetafile::Read},
        {"ico", "Icons", TIcon::Read},
        {"bmp", "Bitmaps", TBitmap::Read},
        {"jpeg", "JPEG Image File", TJPEGImage::Read},
    };
    return formats;
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // Only A to Z are changed, whatever the locale; bytes of other UTF-8 characters pass
        // through untouched.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return text;
}

}  // namespace

void TPicture::Assign(const TPicture& source)
{
    // Assigning a picture to itself, or an empty one to an empty one, changes nothing and so gives
    // no notice.
    if (&source == this || (!graphic_ && !source.graphic_))
        return;
    graphic_ = source.graphic_ ? source.graphic_->Clone() : nullptr;
    Changed();
}

bool TPicture::LoadFromFile(const std::string& path, const PictureView& view)
{
    // The extension is checked first, so a file of an unknown kind is not read at all.
    const FileFormat* format = FindFileFormat(path);
    if (!format) {
        lastReason_ = "no picture kind reads files of this extension";
        return false;
    }
    auto bytes = ReadRegularFile(path, kMaxMediumFileBytes);
    if (!bytes) {
        lastReason_ = "the file " + DescribeFileProblem(bytes.Problem(), kMaxMediumFileBytes);
        return false;
    }
    auto graphic = format->reader(*bytes, view);
    if (!graphic) {
        // Returning here leaves the earlier graphic in place and raises no OnChange.
        lastReason_ = graphic.Reason();
        return false;
    }
    lastReason_.clear();
    graphic_ = std::move(*graphic);
    Changed();
    return true;
}

const TPicture::FileFormat* TPicture::FindFileFormat(const std::string& fileName)
{
    const std::string extension = LowerAscii(ExtensionOf(fileName));
    // A name without an extension matches nothing, even if an empty extension were registered.
    if (extension.empty())
        return nullptr;
    const auto& formats = FormatTable();
    auto format = std::find_if(formats.begin(), formats.end(),
                               [&](const FileFormat& entry) { return entry.extension == extension; });
    // The pointer leads into the shared vector, and registering a new extension may move its
    // entries, so don't keep it across a registration.
    return format == formats.end() ? nullptr : &*format;
}

std::span<const TPicture::FileFormat> TPicture::FileFormats()
{
    return FormatTable();
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, GraphicReader reader)
{
    auto& formats = FormatTable();
    // Stored in lower case because lookups compare against a lowered extension: "JPG" and "jpg"
    // are one entry.
    FileFormat format{LowerAscii(extension), description, std::move(reader)};
    const auto earlier = std::find_if(formats.begin(), formats.end(),
                                      [&](const FileFormat& entry) { return entry.extension == format.extension; });
    if (earlier != formats.end())
        *earlier = std::move(format);
    else
        formats.push_back(std::move(format));
}

std::string TPicture::ExtensionOf(const std::string& fileName)
{
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    // The dot belongs to a folder when a separator follows it: "a.b/file" has no extension, while
    // "a.b/file.bmp" gives "bmp".
    if (fileName.find_first_of("\\/:", dot + 1) != std::string::npos)
        return {};
    return fileName.substr(dot + 1);
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
