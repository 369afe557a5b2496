/*
 * Checks each generated picture against the id table and saves it twice: as a PNG or 24-bit BMP,
 * and as a raw pixel file with a header. png and bmp both go through save. save finds the id in
 * the table, checks the size against frames, frame size and scale, refuses a second drawing of the
 * same id, then writes both files. Failures are printed on stderr and recorded in ok_. finish,
 * called after all drawing, also reports table ids that were never drawn and returns the combined
 * result.
 */
#include "ResourceWriter.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

#include "platform/ui/PixelFile.h"

using resources::ImageKind;
using resources::ImageSpec;

ResourceWriter::ResourceWriter(QString folder, int scale)
    : folder_(std::move(folder)), scale_(scale), table_(resources::allImages()) {
    // The results of mkpath are not checked here. A folder that cannot be made shows up later as a
    // failed save.
    QDir().mkpath(folder_ + "/res/png");
    QDir().mkpath(folder_ + "/res/bmp");
}

bool ResourceWriter::png(unsigned id, const QImage& image) {
    return save(ImageKind::png, id, image);
}

bool ResourceWriter::bmp(unsigned id, const QImage& image) {
    return save(ImageKind::bitmap, id, image);
}

void ResourceWriter::fail(const QString& message) {
    std::fprintf(stderr, "generator: %s\n", qPrintable(message));
    ok_ = false;
}

bool ResourceWriter::save(ImageKind kind, unsigned id, const QImage& image) {
    const bool isPng = kind == ImageKind::png;
    const QString name = isPng ? QString("png %1").arg(id) : QString("bitmap %1").arg(id);
    const ImageSpec* spec = nullptr;
    // The whole table is scanned. If an id appears twice for one kind, the last entry is the one
    // used.
    for (const ImageSpec& entry : table_) {
        if (entry.kind == kind && entry.id == id) {
            spec = &entry;
        }
    }
    if (spec == nullptr) {
        fail(name + " is not in the id table");
        return false;
    }
    // A table entry of 3 frames of 20 x 10 needs a 120 x 20 image at scale 2. The message divides
    // by the scale to report logical sizes.
    if (image.width() != spec->width * spec->frames * scale_ || image.height() != spec->height * scale_) {
        fail(QString("%1 is %2 x %3, the table says %4 frames of %5 x %6")
                 .arg(name)
                 .arg(image.width() / scale_)
                 .arg(image.height() / scale_)
                 .arg(spec->frames)
                 .arg(spec->width)
                 .arg(spec->height));
        return false;
    }
    // PNG and bitmap ids are tracked apart, so the same number can be used once for each kind.
    QSet<unsigned>& drawn = isPng ? drawnPng_ : drawnBitmap_;
    if (drawn.contains(id)) {
        fail(name + " drawn twice");
        return false;
    }
    // The id counts as drawn from here on, even if a write below fails.
    drawn.insert(id);
    // Bitmaps carry no alpha: 24-bit, as the windows load them.
    const QString twin = scale_ == 1 ? QString() : QString("@%1x").arg(scale_);
    const QString path = isPng ? QString("%1/res/png/%2%3.png").arg(folder_).arg(id).arg(twin)
                               : QString("%1/res/bmp/%2%3.bmp").arg(folder_).arg(id).arg(twin);
    const QImage stored = isPng ? image : image.convertToFormat(QImage::Format_RGB888);
    const bool saved = stored.save(path, isPng ? "PNG" : "BMP");
    if (!saved) {
        fail("cannot write " + path);
        return false;
    }
    const QString pixelsPath = path.left(path.lastIndexOf('.')) + ".pixels";
    if (!savePixelFile(pixelsPath, stored)) {
        fail("cannot write " + pixelsPath);
        return false;
    }
    return true;
}

// The embedded copy: what the program loads without decoding.
bool ResourceWriter::savePixelFile(const QString& path, const QImage& image) {
    // Each pixel is 4 bytes of premultiplied ARGB32. Rows follow the header with no padding,
    // width*4 bytes each.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ui::pixelfile::Header header{};
    std::memcpy(header.magic, ui::pixelfile::kMagic, sizeof header.magic);
    header.byteOrder = ui::pixelfile::kByteOrderMark;
    header.width = static_cast<std::uint32_t>(pixels.width());
    header.height = static_cast<std::uint32_t>(pixels.height());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // Writing stops at the first short write, and the result is false.
    bool ok = file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header;
    const qint64 rowBytes = static_cast<qint64>(pixels.width()) * 4;
    for (int y = 0; ok && y < pixels.height(); ++y) {
        ok = file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes) == rowBytes;
    }
    return ok && file.flush();
}

bool ResourceWriter::finish() {
    for (const ImageSpec& entry : table_) {
        // Each table entry is checked against the set for its own kind. Every missing id gets its
        // own message before the result is returned.
        const QSet<unsigned>& drawn = entry.kind == ImageKind::png ? drawnPng_ : drawnBitmap_;
        if (!drawn.contains(entry.id)) {
            fail(QString("id %1 (%2) was not drawn").arg(entry.id).arg(entry.what));
        }
    }
    return ok_;
}
