#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ui/Types.h"

namespace ui {

namespace detail {
struct ImageData;
}

// Pictures embedded in the program by numeric id: PNG strips at ":/res/png/<id>.png",
// bitmaps at ":/res/bmp/<id>.bmp", or either as the layer's pixel file beside
// them (<id>.pixels, platform/ui/PixelFile.h), which is taken first.
enum class ResourceKind { png, bitmap };
bool resourceExists(ResourceKind kind, int id);

// A picture of ARGB pixels: loaded images, memory bitmaps and window surfaces.
// A null image (missing resource, undecodable bytes) has size 0 and draws nothing.
//
// Sizes, points and rectangles are logical pixels. A picture for a dense
// screen holds scale() device pixels per logical pixel (a window's surface at
// the screen's ratio, a picture drawn at twice the size); drawing maps one
// onto the other, so callers never see device pixels except through row().
class Image {
public:
    Image();
    Image(int width, int height, Argb fill = 0xFF000000u);
    // width x height logical pixels at `scale` device pixels each.
    Image(int width, int height, Argb fill, double scale);
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    static Image fromPngResource(int id);
    static Image fromBitmapResource(int id);
    // From the cache of its folder when it has one (PictureCaches.h), else decoded.
    static Image fromFile(const std::string& path);
    // Decoded from the file itself, never from a cache.
    static Image decodeFile(const std::string& path);
    // What fromFile gives for each path, in their order, decoded on this thread
    // and a helper at once.
    static std::vector<Image> fromFiles(const std::vector<std::string>& paths);
    // The size fromFile would give, read from the file's header without decoding
    // it, and whether the file is a Windows bitmap (it starts with "BM");
    // nullopt when no reader takes the file or its header gives no size.
    struct FileHeader {
        Size size;
        bool bitmap = false;
    };
    static std::optional<FileHeader> headerOfFile(const std::string& path);
    static Image fromBytes(std::string_view bytes);
    bool savePng(const std::string& path) const;

    bool isNull() const;
    int width() const;
    int height() const;
    Size size() const { return {width(), height()}; }
    // Device pixels per logical pixel (1 unless made or loaded for a dense screen).
    double scale() const;
    // Takes the pixels as `scale` device pixels per logical pixel: a picture
    // drawn at twice the size then has its 1x picture's logical size.
    void setScale(double scale);
    Size pixelSize() const;  // in device pixels

    Argb pixel(int x, int y) const;  // 0 outside the picture; the logical pixel's top-left device pixel
    // Device pixel row y as stored, premultiplied (the same as pixel() for
    // opaque pixels at scale 1); for whole-picture scans. Empty outside the picture.
    std::span<const Argb> row(int y) const;
    void setPixel(int x, int y, Argb argb);  // every device pixel of the logical one
    void fill(Argb argb);
    Image copy(const Rect& rect) const;
    // A copy in which every pixel of this colour (alpha ignored) is transparent.
    Image withoutColour(Argb colour) const;
    bool samePixels(const Image& other) const;

    detail::ImageData& data() { return *d_; }
    const detail::ImageData& data() const { return *d_; }

private:
    std::unique_ptr<detail::ImageData> d_;
};

// Picture files decoded by a helper thread from the moment this is made, so a
// caller can go on with other work meanwhile; take() helps with what is left.
class PictureDecoding {
public:
    explicit PictureDecoding(std::vector<std::string> paths);
    ~PictureDecoding();  // waits for the helper
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    // What Image::fromFile gives for each path, in their order. Once only.
    std::vector<Image> take();

private:
    void decodeUntilDone();

    std::vector<std::string> paths_;
    std::vector<Image> pictures_;
    std::atomic<std::size_t> next_{0};  // the next path not yet taken by either thread
    std::thread helper_;
};

}  // namespace ui
