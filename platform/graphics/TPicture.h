#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/codecs/image/Decoded.h"
#include "platform/graphics/TGraphic.h"

// What a loaded picture can ever show: the pictures here are only seen through a fixed box,
// so a decoder may skip the pixels that no box can reveal.
struct PictureView {
    int boxWidth = 0;
    int boxHeight = 0;
    bool centred = false;  // centred in the box, else from its top-left corner
};

// Where a picture `pictureSize` long starts in a box `boxSize` long, along one axis: from
// the box's start, or centred, the difference halved and truncated toward zero (so a
// picture larger than its box starts before it).
inline int PictureOffset(int boxSize, int pictureSize, bool centred)
{
    return centred ? (boxSize - pictureSize) / 2 : 0;
}

// A picture that is empty or holds one graphic.
class TPicture {
public:
    // Makes a graphic from a file's bytes, or says why the bytes are not valid for the kind.
    using ReadResult = codecs::Decoded<std::unique_ptr<TGraphic>>;
    using GraphicReader = std::function<ReadResult(std::span<const std::byte>, const PictureView&)>;

    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    const TGraphic* Graphic() const { return graphic_.get(); }
    TGraphic* Graphic() { return graphic_.get(); }
    bool Empty() const { return !graphic_; }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // Gives this picture its own copy of the source's graphic; an empty source empties it.
    void Assign(const TPicture& source);

    // Reads the file (a path already resolved) with the kind its extension names. Returns
    // false, keeping the graphic held before, when the name has no registered extension or
    // the file can't be read or isn't valid for its kind.
    bool LoadFromFile(const std::string& path, const PictureView& view);
    // Why the latest LoadFromFile failed, for a person to read; empty after a success.
    const std::string& LastReason() const { return lastReason_; }

    // Adds an extension (without the dot) to the table that every picture shares. A later
    // registration of an extension replaces the earlier one, so registering again changes
    // nothing and the table never grows.
    static void RegisterFileFormat(const std::string& extension, const std::string& description, GraphicReader reader);

    struct FileFormat {
        std::string extension;  // lower case
        std::string description;
        GraphicReader reader;
    };
    // The entry of the table that reads a file of this name, or null when none does.
    static const FileFormat* FindFileFormat(const std::string& fileName);
    // The whole table, in the order of registration.
    static std::span<const FileFormat> FileFormats();


    // The extension of a name: the text after its last ".", none when there is no "." or a
    // "\", "/" or ":" follows it.
    static std::string ExtensionOf(const std::string& fileName);

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> graphic_;
    std::string lastReason_;
};
