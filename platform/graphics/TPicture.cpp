#include "platform/graphics/TPicture.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/PictureKinds.h"
#include "platform/system/Files.h"

namespace {

using FileFormat = TPicture::FileFormat;

// Shared by every picture and alive until the program ends, like the registrations in it.
// The kinds the program reads are there from the start; "jpg" is registered by its user.
std::vector<FileFormat>& FileFormats()
{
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
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return text;
}

}  // namespace

void TPicture::Assign(const TPicture& source)
{
    if (&source == this || (!graphic_ && !source.graphic_))
        return;
    graphic_ = source.graphic_ ? source.graphic_->Clone() : nullptr;
    Changed();
}

bool TPicture::LoadFromFile(const std::string& fileName, const PictureView& view)
{
    const FileFormat* format = FindFileFormat(fileName);
    if (!format) {
        lastReason_ = "no picture kind reads files of this extension";
        return false;
    }
    auto bytes = ReadRegularFile(ResolvePath(fileName), kMaxFileBytes);
    if (!bytes) {
        lastReason_ = "the file cannot be read";
        return false;
    }
    auto graphic = format->reader(*bytes, view);
    if (!graphic) {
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
    if (extension.empty())
        return nullptr;
    const auto& formats = FileFormats();
    // The latest registration of an extension is the one that counts.
    auto format = std::find_if(formats.rbegin(), formats.rend(),
                               [&](const FileFormat& entry) { return entry.extension == extension; });
    return format == formats.rend() ? nullptr : &*format;
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, GraphicReader reader)
{
    FileFormats().push_back({LowerAscii(extension), description, std::move(reader)});
}

std::string TPicture::ExtensionOf(const std::string& fileName)
{
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    if (fileName.find_first_of("\\/:", dot + 1) != std::string::npos)
        return {};
    return fileName.substr(dot + 1);
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
