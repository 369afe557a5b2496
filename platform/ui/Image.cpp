#include "platform/ui/Image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QResource>

#include <cstring>
#include <string>

#include "platform/core/FileDescriptor.h"
#include "platform/core/FileReader.h"
#include "platform/core/TerminationSignals.h"
#include "platform/ui/PictureCaches.h"
#include "platform/ui/PictureDensity.h"
#include "platform/ui/detail/BitmapFileReader.h"
#include "platform/ui/detail/GraphicsData.h"
#include "platform/ui/detail/PixelFileReader.h"
#include "platform/ui/detail/QtConvert.h"

namespace ui {

namespace {

// Pictures drawn at twice the size carry "@2x" in their names.
QString resourcePath(ResourceKind kind, int id, QStringView twin = {}) {
    return kind == ResourceKind::png ? QStringLiteral(":/res/png/%1%2.png").arg(id).arg(twin)
                                     : QStringLiteral(":/res/bmp/%1%2.bmp").arg(id).arg(twin);
}

// The same picture as the layer's own pixel file, which loads without decoding.
QString pixelFilePath(ResourceKind kind, int id, QStringView twin = {}) {
    return kind == ResourceKind::png ? QStringLiteral(":/res/png/%1%2.pixels").arg(id).arg(twin)
                                     : QStringLiteral(":/res/bmp/%1%2.pixels").arg(id).arg(twin);
}

// Read in place when the resource is stored as it is, and unpacked once
// otherwise: a file read would copy big bitmaps a second time.
QByteArray resourceBytes(const QResource& resource) {
    return resource.compressionAlgorithm() == QResource::NoCompression
               ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                         static_cast<int>(resource.size()))
               : resource.uncompressedData();
}

// Up to this size a file is read whole rather than mapped. Most of a skin's
// pictures are buttons of a few kilobytes, decoded by two threads at once;
// each unmapping would stop the other thread's processor to flush its
// address cache, which costs more than copying the file.
constexpr off_t kReadWholeLimit = 64 * 1024;

// The pixels of a plain bitmap file, or a null picture for any other file.
QImage readPlainBitmapFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 2) {
        return {};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (status.st_size <= kReadWholeLimit) {
        thread_local std::string buffer;
        buffer.resize(size);
        if (!core::readToEnd(fd, buffer)) {
            return {};
        }
        return detail::readPlainBitmap(
            QByteArray::fromRawData(buffer.data(), static_cast<qsizetype>(buffer.size())));
    }
    // Mapped rather than read: the pixels are taken once, straight from the file's pages.
    char magic[2] = {};
    if (::pread(fd, magic, sizeof magic, 0) != 2 || magic[0] != 'B' || magic[1] != 'M') {
        return {};
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        return {};
    }
    QImage plain = detail::readPlainBitmap(
        QByteArray::fromRawData(static_cast<const char*>(mapped), static_cast<qsizetype>(size)));
    ::munmap(mapped, size);
    return plain;
}

Image fromQImage(QImage decoded) {
    Image result;
    if (!decoded.isNull()) {
        result.data().image = decoded.convertToFormat(detail::kImageFormat);
    }
    return result;
}

Image loadResourceAs(ResourceKind kind, int id, QStringView twin) {
    if (const QResource pixels(pixelFilePath(kind, id, twin)); pixels.isValid()) {
        if (pixels.compressionAlgorithm() == QResource::NoCompression) {
            return fromQImage(detail::readLastingPixelFile(reinterpret_cast<const char*>(pixels.data()),
                                                           static_cast<std::size_t>(pixels.size())));
        }
        return fromQImage(detail::readPixelFile(resourceBytes(pixels)));
    }
    const QResource resource(resourcePath(kind, id, twin));
    if (!resource.isValid()) {
        return {};
    }
    const QByteArray bytes = resourceBytes(resource);
    // The kind names the format, which spares probing every reader Qt has.
    return fromQImage(QImage::fromData(bytes, kind == ResourceKind::png ? "PNG" : "BMP"));
}

// On a dense screen the twin drawn at twice the size, when the program has one.
Image loadResource(ResourceKind kind, int id) {
    detail::ensureQtApplication(false);
    if (screenScale() > 1.0) {
        if (Image twin = loadResourceAs(kind, id, u"@2x"); !twin.isNull()) {
            twin.setScale(2.0);
            return twin;
        }
    }
    return loadResourceAs(kind, id, {});
}

}  // namespace

bool resourceExists(ResourceKind kind, int id) {
    return QFile::exists(pixelFilePath(kind, id)) || QFile::exists(resourcePath(kind, id));
}

Image::Image() : d_(std::make_unique<detail::ImageData>()) {}

Image::Image(int width, int height, Argb fill) : Image() {
    if (width > 0 && height > 0) {
        d_->image = QImage(width, height, detail::kImageFormat);
        this->fill(fill);
    }
}

Image::Image(int width, int height, Argb fill, double scale) : Image() {
    if (width > 0 && height > 0 && scale > 0) {
        d_->image = QImage(detail::devicePixels(width, scale), detail::devicePixels(height, scale),
                           detail::kImageFormat);
        d_->image.setDevicePixelRatio(scale);
        this->fill(fill);
    }
}

Image::~Image() = default;
// Deep copies: a painter may be writing into the original's pixels.
Image::Image(const Image& other) : d_(std::make_unique<detail::ImageData>()) {
    d_->image = other.d_->image.copy();
}
Image& Image::operator=(const Image& other) {
    if (this != &other) {
        d_->image = other.d_->image.copy();
    }
    return *this;
}
Image::Image(Image&& other) noexcept : d_(std::make_unique<detail::ImageData>()) {
    d_->image.swap(other.d_->image);
}
Image& Image::operator=(Image&& other) noexcept {
    d_->image.swap(other.d_->image);
    return *this;
}

Image Image::fromPngResource(int id) {
    return loadResource(ResourceKind::png, id);
}
Image Image::fromBitmapResource(int id) {
    return loadResource(ResourceKind::bitmap, id);
}

Image Image::fromFile(const std::string& path) {
    if (std::optional<Image> cached = cachedPicture(path)) {
        return std::move(*cached);
    }
    return decodeFile(path);
}

// Only a regular file is a picture: the file opened here is the one decoded,
// and nothing waits on a FIFO or a device put in a picture's place.
Image Image::decodeFile(const std::string& path) {
    detail::ensureQtApplication(false);
    const core::FileDescriptor file(core::openRegularFile(path));
    if (file.get() < 0) {
        return Image();
    }
    if (QImage plain = readPlainBitmapFile(file.get()); !plain.isNull()) {
        Image result;
        result.data().image = std::move(plain);
        return result;
    }
    std::string bytes;
    if (::lseek(file.get(), 0, SEEK_SET) != 0 || !core::readToEnd(file.get(), bytes)) {
        return Image();
    }
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
        // Known by its signature, a PNG goes to Qt's own reader at once: probing
        // the content would load every picture plug-in first.
        QImageReader reader(&buffer, "PNG");
        reader.setAutoDetectImageFormat(false);
        return fromQImage(reader.read());
    }
    QImageReader reader(&buffer);
    return fromQImage(reader.read());
}

std::vector<Image> Image::fromFiles(const std::vector<std::string>& paths) {
    if (paths.size() < 2) {
        std::vector<Image> pictures;
        for (const std::string& path : paths) {
            pictures.push_back(fromFile(path));
        }
        return pictures;
    }
    return PictureDecoding(paths).take();
}

PictureDecoding::PictureDecoding(std::vector<std::string> paths)
    : paths_(std::move(paths)), pictures_(paths_.size()) {
    detail::ensureQtApplication(false);  // before the helper starts: only this thread makes it
    if (!paths_.empty()) {
        core::startWithoutProgramSignals([this] { helper_ = std::thread([this] { decodeUntilDone(); }); });
    }
}

PictureDecoding::~PictureDecoding() {
    if (helper_.joinable()) {
        helper_.join();
    }
}

// Each thread takes the next path not yet taken, so a big picture on one
// leaves the small ones to the other.
void PictureDecoding::decodeUntilDone() {
    for (std::size_t i; (i = next_++) < paths_.size();) {
        pictures_[i] = Image::fromFile(paths_[i]);
    }
}

std::vector<Image> PictureDecoding::take() {
    decodeUntilDone();
    if (helper_.joinable()) {
        helper_.join();
    }
    return std::move(pictures_);
}

std::optional<Image::FileHeader> Image::headerOfFile(const std::string& path) {
    if (std::optional<FileHeader> cached = cachedPictureHeader(path)) {
        return cached;
    }
    // The skins' plain bitmaps are told from their first bytes with one read.
    char head[detail::kPlainBitmapHeaderSize] = {};
    ssize_t got = -1;
    struct stat status {};
    if (const int fd = core::openRegularFile(path); fd >= 0) {
        if (::fstat(fd, &status) == 0) {
            got = ::pread(fd, head, sizeof head, 0);
        }
        ::close(fd);
    }
    if (got < 0) {
        return std::nullopt;
    }
    const bool bitmap = got >= 2 && head[0] == 'B' && head[1] == 'M';
    if (auto plain = detail::readPlainBitmapHeader(QByteArray::fromRawData(head, static_cast<qsizetype>(got)),
                                                   static_cast<std::uint64_t>(status.st_size))) {
        return FileHeader{{plain->width, plain->height}, true};
    }
    detail::ensureQtApplication(false);
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid() || size.isEmpty()) {
        return std::nullopt;
    }
    return FileHeader{{size.width(), size.height()}, bitmap};
}

Image Image::fromBytes(std::string_view bytes) {
    detail::ensureQtApplication(false);
    return fromQImage(
        QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())));
}

bool Image::savePng(const std::string& path) const {
    return !isNull() && d_->image.save(QString::fromStdString(path), "PNG");
}

bool Image::isNull() const {
    return d_->image.isNull();
}
int Image::width() const {
    return detail::logicalPixels(d_->image.width(), scale());
}
int Image::height() const {
    return detail::logicalPixels(d_->image.height(), scale());
}
double Image::scale() const {
    return d_->image.devicePixelRatio();
}
// Only when it changes: setting it detaches the pixels, which would copy a
// picture that shares them (one read in place from a mapped file).
void Image::setScale(double scale) {
    if (!isNull() && scale > 0 && scale != d_->image.devicePixelRatio()) {
        d_->image.setDevicePixelRatio(scale);
    }
}
Size Image::pixelSize() const {
    return {d_->image.width(), d_->image.height()};
}

Argb Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return 0;
    }
    const double s = scale();
    return d_->image.pixel(static_cast<int>(x * s), static_cast<int>(y * s));
}

std::span<const Argb> Image::row(int y) const {
    if (y < 0 || y >= d_->image.height()) {
        return {};
    }
    return {reinterpret_cast<const Argb*>(d_->image.constScanLine(y)), static_cast<std::size_t>(d_->image.width())};
}

void Image::setPixel(int x, int y, Argb argb) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    if (scale() == 1.0) {
        d_->image.setPixel(x, y, qPremultiply(argb));
        return;
    }
    const QRect device = detail::deviceRect(QRect(x, y, 1, 1), scale());
    for (int dy = device.top(); dy <= device.bottom() && dy < d_->image.height(); ++dy) {
        for (int dx = device.left(); dx <= device.right() && dx < d_->image.width(); ++dx) {
            d_->image.setPixel(dx, dy, qPremultiply(argb));
        }
    }
}

void Image::fill(Argb argb) {
    if (!isNull()) {
        d_->image.fill(qPremultiply(argb));
    }
}

Image Image::copy(const Rect& rect) const {
    Image result;
    result.d_->image = d_->image.copy(detail::deviceRect(detail::toQRect(rect), scale()));
    return result;
}

Image Image::withoutColour(Argb colour) const {
    Image result;
    if (isNull()) {
        return result;
    }
    result.d_->image = d_->image.convertToFormat(detail::kImageFormat);
    const Argb key = colour | 0xFF000000u;
    for (int y = 0; y < result.d_->image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.d_->image.scanLine(y));
        for (int x = 0; x < result.d_->image.width(); ++x) {
            if ((qUnpremultiply(line[x]) | 0xFF000000u) == key) {
                line[x] = 0;
            }
        }
    }
    return result;
}

// Opaque bitmaps are kept without an alpha channel: pixels are compared, not formats.
bool Image::samePixels(const Image& other) const {
    if (scale() != other.scale()) {
        return false;
    }
    if (d_->image.format() == other.d_->image.format()) {
        return d_->image == other.d_->image;
    }
    return d_->image.convertToFormat(detail::kImageFormat) ==
           other.d_->image.convertToFormat(detail::kImageFormat);
}

}  // namespace ui
