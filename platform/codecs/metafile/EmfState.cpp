/*
 * Decodes the records that change drawing state instead of painting. Fields are read in file order
 * and go either straight into the canvas's current GdiState or, for clipping, the mix, the pen
 * position and save/restore, through a canvas method. Since Save copies that state and Restore
 * puts it back, whatever is written here is undone with it. Short reads are not reported by the
 * return value: they mark `record` as failed, which PlayEmf checks after each record.
 */
#include "platform/codecs/metafile/EmfRecords.h"

namespace codecs {

namespace {

enum : std::uint32_t {
    kSetWindowExtent = 9,
    kSetWindowOrigin = 10,
    kSetViewportExtent = 11,
    kSetViewportOrigin = 12,
    kSetMapMode = 17,
    kSetBackgroundMode = 18,
    kSetPolyFillMode = 19,
    kSetMix = 20,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBackgroundColor = 25,
    kMoveTo = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtent = 31,
    kScaleWindowExtent = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSetArcDirection = 57,
    kSelectClipPath = 67,
    kExtSelectClipRegion = 75,
};

Affine ReadTransform(ByteReader& record)
{
    Affine transform;
    for (double* field : {&transform.m11, &transform.m12, &transform.m21, &transform.m22, &transform.dx, &transform.dy})
        *field = ReadEmfFloat(record);
    return transform;
}

// In `a.Then(b)`, a point goes through `a` first. With a world that doubles and a transform that
// adds 10, x = 1 becomes (1 + 10) * 2 = 22 in mode 2 but 1 * 2 + 10 = 12 in mode 3. An unknown
// mode leaves the world as it was.
void ModifyWorld(GdiState& state, const Affine& transform, std::uint32_t mode)
{
    switch (mode) {
    case 1: state.world = Affine{}; break;                          // MWT_IDENTITY
    case 2: state.world = transform.Then(state.world); break;       // MWT_LEFTMULTIPLY
    case 3: state.world = state.world.Then(transform); break;       // MWT_RIGHTMULTIPLY
    case 4: state.world = transform; break;                         // MWT_SET
    default: break;
    }
}

// RGNDATA: a 32-byte header whose third field counts the rectangles that follow it.
void SelectClipRegion(ByteReader& record, GdiCanvas& canvas)
{
    std::uint32_t regionSize = record.U32();
    int mode = static_cast<int>(record.I32());
    std::vector<Rect> rects;
    // A region size below 32 cannot hold the header, so the canvas gets an empty list together
    // with the mode.
    if (regionSize >= 32) {
        ByteReader region = record.Sub(record.Position(), regionSize);
        region.Skip(8);
        std::uint32_t count = region.U32();
        region.Skip(20);
        // The count comes from the file, so it is held against the bytes left before anything is
        // allocated. Dividing avoids the overflow that count * 16 could have: a 64-byte region
        // leaves 32 bytes, hence at most 2 rectangles.
        if (count > region.Remaining() / 16) {
            record.Fail();
            return;
        }
        rects.resize(count);
        for (Rect& rect : rects)
            rect = ReadEmfRect(region);
        if (region.Failed()) {
            // `region` is a reader of its own, so its failure has to be passed on to `record`, the
            // one the caller checks.
            record.Fail();
            return;
        }
    }
    canvas.ClipToDeviceRects(rects, mode);
}

}  // namespace

bool PlayEmfStateRecord(std::uint32_t type, ByteReader& record, MetafilePlayback& playback)
{
    GdiCanvas& canvas = playback.canvas;
    GdiState& state = canvas.State();
    switch (type) {
    case kSetWindowExtent: state.mapping.SetWindowExtent(ReadEmfPoint(record)); break;
    case kSetWindowOrigin: state.mapping.windowOrigin = ReadEmfPoint(record); break;
    case kSetViewportExtent: state.mapping.SetViewportExtent(ReadEmfPoint(record)); break;
    case kSetViewportOrigin: state.mapping.viewportOrigin = ReadEmfPoint(record); break;
    case kScaleViewportExtent:
    case kScaleWindowExtent: {
        // Read into an array first, because C++ does not fix the order in which function arguments
        // are evaluated.
        double factors[4];
        for (double& factor : factors)
            factor = record.I32();
        if (type == kScaleWindowExtent)
            state.mapping.ScaleWindowExtent(factors[0], factors[1], factors[2], factors[3]);
        else
            state.mapping.ScaleViewportExtent(factors[0], factors[1], factors[2], factors[3]);
        break;
    }
    case kSetMapMode: state.mapping.SetMode(static_cast<int>(record.U32())); break;
    case kSetBackgroundMode: state.opaqueBackground = record.U32() == 2; break;
    case kSetPolyFillMode: state.windingFill = record.U32() == 2; break;
    case kSetMix: canvas.SetMix(record.U32()); break;
    case kSetTextAlign: state.textAlign = record.U32(); break;
    case kSetTextColor: state.textColor = record.U32(); break;
    case kSetBackgroundColor: state.backgroundColor = record.U32(); break;
    case kSetArcDirection: state.clockwiseArcs = record.U32() == 2; break;
    case kMoveTo: canvas.MoveTo(ReadEmfPoint(record)); break;
    case kSaveDc: canvas.Save(); break;
    // Signed, since a negative number counts back from the newest save: with three saved, -1
    // restores the third and 1 the first.
    case kRestoreDc: canvas.Restore(record.I32()); break;
    case kSetWorldTransform: state.world = ReadTransform(record); break;
    case kModifyWorldTransform: {
        // The matrix precedes the mode in the record, so it must be read in a statement of its
        // own.
        Affine transform = ReadTransform(record);
        ModifyWorld(state, transform, record.U32());
        break;
    }
    case kExcludeClipRect: canvas.ExcludeClip(ReadEmfRect(record)); break;
    case kIntersectClipRect: canvas.IntersectClip(ReadEmfRect(record)); break;
    case kSelectClipPath: canvas.ClipToPath(static_cast<int>(record.U32())); break;
    case kExtSelectClipRegion: SelectClipRegion(record, canvas); break;
    default: return false;
    }
    return true;
}

}  // namespace codecs
