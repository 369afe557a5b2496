// The surround test's sound and picture, drawn here rather than shipped as
// recordings: "bee.wav" is a buzz (a 190 Hz sawtooth, its loudness trembling
// at 23 Hz, faded in and out so the loop does not click), "bee.bmp" a small
// bee seen from above.
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "ShippedFiles.h"
#include "SkinArt.h"

namespace shipped {

namespace {

// 22050 samples per second for 1.2 seconds gives 26460 mono samples, which is 52920 data bytes.
constexpr int kRate = 22050;
constexpr double kSeconds = 1.2;
constexpr double kPitch = 190.0;
constexpr double kTremble = 23.0;
// 0.05 seconds at 22050 per second is about 1102 samples of ramp at each end.
constexpr double kFade = 0.05;  // seconds at each end

// Low byte first, the little-endian order that WAV fields use.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<std::int16_t> buzz() {
    const int count = static_cast<int>(kRate * kSeconds);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The phase is the fractional part of t times the pitch, so it climbs from 0 to 1 each
        // cycle and the saw runs from -1 to 1.
        const double phase = t * kPitch - std::floor(t * kPitch);
        const double saw = 2.0 * phase - 1.0;
        // The loudness swings between 0.3 and 1.0.
        const double tremble = 0.65 + 0.35 * std::sin(2.0 * pi * kTremble * t);
        // At t = 0.025 s the edge is 0.5; it is 1 in the middle and falls back to 0 toward the
        // end.
        const double edge = std::min({1.0, t / kFade, (kSeconds - t) / kFade});
        // The peak is 9000, well inside the int16 range.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(saw * tremble * edge * 9000.0);
    }
    return samples;
}

bool writeSound(const QString& path) {
    const std::vector<std::int16_t> samples = buzz();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> file;
    putTag(file, "RIFF");
    // RIFF size is the file size minus 8: the 36 header bytes that follow plus the data.
    put32(file, 36 + dataBytes);
    putTag(file, "WAVE");
    putTag(file, "fmt ");
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, 1);  // mono
    put32(file, kRate);
    // Byte rate is the rate times 2 bytes per mono 16-bit sample, 44100.
    put32(file, kRate * 2);
    // Block align, 2 bytes per frame; next, 16 bits per sample.
    put16(file, 2);
    put16(file, 16);
    putTag(file, "data");
    put32(file, dataBytes);
    for (std::int16_t s : samples) {
        put16(file, static_cast<std::uint16_t>(s));
    }
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // The stream state after the write reports whether opening and writing both worked.
    return static_cast<bool>(out);
}

bool writePicture(const QString& path) {
    QImage bee(64, 64, QImage::Format_RGB32);
    bee.fill(skinart::StageFloor());  // it flies over the surround stage
    QPainter p(&bee);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 230, 245), 2));
    p.setBrush(QColor(200, 230, 245, 170));
    // The wings are drawn before the body, so the body's ellipse covers their inner edges; the
    // head is drawn last.
    p.drawEllipse(QRectF(6, 10, 24, 18));
    p.drawEllipse(QRectF(34, 10, 24, 18));
    p.setPen(QPen(QColor(30, 20, 10), 2));
    p.setBrush(QColor(250, 196, 40));
    p.drawEllipse(QRectF(20, 18, 24, 38));
    p.setPen(QPen(QColor(30, 20, 10), 5));
    p.drawLine(QPointF(22, 32), QPointF(42, 32));
    p.drawLine(QPointF(21, 42), QPointF(43, 42));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 10));
    p.drawEllipse(QRectF(25, 8, 14, 14));
    p.end();
    return bee.save(path, "BMP");
}

}  // namespace

bool WriteBeeFiles(const QString& programFolder) {
    // Both files are attempted even when the first fails.
    const bool sound = writeSound(programFolder + "/bee.wav");
    const bool picture = writePicture(programFolder + "/bee.bmp");
    if (!sound || !picture) {
        std::fprintf(stderr, "could not write the bee's sound or picture in %s\n", qPrintable(programFolder));
    }
    return sound && picture;
}

}  // namespace shipped
