#include "platform/forms/TImage.h"

#include <unistd.h>

#include "platform/core/DebugOutput.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/FileReader.h"

#include "platform/forms/LayoutProperties.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/PictureCaches.h"

namespace forms {

namespace {

bool startsAsBitmap(const std::string& path) {
    const core::FileDescriptor file(core::openRegularFile(path));
    char magic[2] = {};
    return file.get() >= 0 && ::pread(file.get(), magic, 2, 0) == 2 && magic[0] == 'B' && magic[1] == 'M';
}

// `size` is the picture's own, when its header told it (empty otherwise).
bool isTwinOf(const ui::Image& twin, ui::Size size) {
    if (twin.isNull()) {
        return false;
    }
    const ui::Size pixels = twin.pixelSize();
    return size.width <= 0 || (pixels.width == 2 * size.width && pixels.height == 2 * size.height);
}

// On a copy that has an alpha channel, whether the picture has one or not.
ui::Image keyedOut(const ui::Image& picture) {
    return picture.withoutColour(picture.pixel(0, picture.height() - 1));
}

}  // namespace

TImage::TImage(TForm& owner) : TControl(owner, Windowed::no) {
    SetBounds(0, 0, 105, 105);
}

bool TImage::LoadPicture(const std::string& path, std::optional<FileStamp> stamp) {
    if (!stamp) {
        stamp = stampOf(path);
    }
    if (stamp && path == pictureFile_ && stamp == stamp_ && (pending_ || !picture_.isNull())) {
        AdjustSize();
        return true;
    }
    pictureFile_ = path;
    source_ = ui::pictureSourceFor(path);
    stamp_ = stamp;
    picture_ = ui::Image();
    pending_ = false;
    // The size is the named file's: a twin drawn at twice the size takes its place.
    std::optional<ui::Image::FileHeader> header = stamp ? ui::cachedPictureHeader(path, *stamp) : std::nullopt;
    if (!header) {
        header = ui::Image::headerOfFile(path);
    }
    if (header) {
        pending_ = true;
        pictureSize_ = header->size;
        isBitmap_ = header->bitmap;
    } else {
        // A reader that cannot tell the size from the header decodes it now.
        pictureSize_ = {};
        TakeDecoded(ui::Image::fromFile(source_.path));
        isBitmap_ = !picture_.isNull() && startsAsBitmap(path);
    }
    Prepare();
    return pending_ || !picture_.isNull();
}

void TImage::SetPicture(const ui::Image& picture) {
    pictureFile_.clear();
    source_ = {};
    stamp_.reset();
    pending_ = false;
    picture_ = picture;
    pictureSize_ = picture_.size();
    isBitmap_ = true;  // a picture drawn in memory counts as a bitmap
    Prepare();
}

void TImage::ClearPicture() {
    pictureFile_.clear();
    source_ = {};
    stamp_.reset();
    pending_ = false;
    picture_ = ui::Image();
    pictureSize_ = {};
    isBitmap_ = false;
    Prepare();
}

const ui::Image& TImage::Picture() const {
    Decode();
    return picture_;
}

void TImage::Decode() const {
    if (pending_) {
        std::optional<ui::Image> cached = FromCache();
        TakeDecoded(cached ? std::move(*cached) : ui::Image::fromFile(source_.path));
    }
}

// A picture held by its folder's cache is drawn from the cache in place: there
// is nothing to decode, and the file was looked at when it was loaded.
std::optional<ui::Image> TImage::FromCache() const {
    if (!stamp_ || source_.path != pictureFile_) {
        return std::nullopt;
    }
    return ui::cachedPicture(pictureFile_, *stamp_);
}

bool TImage::TakeFromCache() const {
    std::optional<ui::Image> cached = FromCache();
    if (cached) {
        TakeDecoded(std::move(*cached));
    }
    return cached.has_value();
}

void TImage::TakeDecoded(ui::Image picture) const {
    pending_ = false;
    picture_ = std::move(picture);
    picture_.setScale(source_.scale);
    if (source_.scale != 1.0 && !isTwinOf(picture_, pictureSize_)) {
        PassOverTwin();
    }
    pictureSize_ = picture_.size();  // a body that does not decode leaves no picture
}

// A twin that does not decode, or is not twice the picture's size, would leave
// the control empty or change its size: the picture itself is drawn instead,
// scaled smoothly, as where there is no twin.
void TImage::PassOverTwin() const {
    core::debugOutput("***** picture " + source_.path + " is damaged or not twice the size of " +
                      pictureFile_ + ": that one is drawn instead *****");
    source_ = {pictureFile_, 1.0};
    picture_ = ui::Image::fromFile(pictureFile_);
}

void TImage::DecodePictures(const std::vector<const TImage*>& images) {
    std::vector<const TImage*> pending;
    std::vector<std::string> files;
    for (const TImage* image : images) {
        if (image->pending_ && !image->TakeFromCache()) {
            pending.push_back(image);
            files.push_back(image->source_.path);
        }
    }
    std::vector<ui::Image> pictures = ui::Image::fromFiles(files);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        pending[i]->TakeDecoded(std::move(pictures[i]));
    }
}

const ui::Image& TImage::Shown() const {
    Decode();
    if (transparent_ && isBitmap_ && !picture_.isNull()) {
        if (keyed_.isNull()) {
            keyed_ = keyedOut(picture_);
        }
        return keyed_;
    }
    return picture_;
}

void TImage::Prepare() {
    keyed_ = ui::Image();
    AdjustSize();
    Invalidate();
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TImage::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void TImage::SetTransparent(bool transparent) {
    if (transparent_ != transparent) {
        transparent_ = transparent;
        Prepare();
    }
}

void TImage::AdjustSize() {
    if (autoSize_ && pictureSize_.width > 0 && pictureSize_.height > 0) {
        SetBounds(Left(), Top(), pictureSize_.width, pictureSize_.height);
    }
}

void TImage::Paint(ui::DeviceContext& dc, const ui::Rect& rect) {
    const ui::Image& shown = Shown();
    if (shown.isNull()) {
        return;
    }
    const ui::Rect source = ui::rectAt(0, 0, shown.width(), shown.height());
    if (stretch_) {
        dc.drawImage(shown, rect, source);
        return;
    }
    int x = rect.left;
    int y = rect.top;
    if (center_) {
        x += (rect.width() - shown.width()) / 2;
        y += (rect.height() - shown.height()) / 2;
    }
    dc.drawImage(shown, x, y);
}

bool TImage::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                         std::string& error) {
    if (key == "Picture") {
        const std::optional<std::string> file = value.text();
        if (!file) {
            error = "Picture wants one file name";
            return false;
        }
        if (file->empty()) {
            ClearPicture();
            return true;
        }
        const std::string path = layout::resolvePath(folder, *file);
        if (!LoadPicture(path)) {
            error = "cannot read the picture \"" + path + "\"";
            return false;
        }
        return true;
    }
    if (key == "Stretch") {
        return layout::apply(value, error, [&](bool v) { SetStretch(v); });
    }
    if (key == "AutoSize") {
        return layout::apply(value, error, [&](bool v) { SetAutoSize(v); });
    }
    if (key == "Center") {
        return layout::apply(value, error, [&](bool v) { SetCenter(v); });
    }
    if (key == "Transparent") {
        return layout::apply(value, error, [&](bool v) { SetTransparent(v); });
    }
    return TControl::SetProperty(key, value, folder, error);
}

void TImage::DescribeState(std::ostream& out) const {
    TControl::DescribeState(out);
    out << " picture=";
    writeQuoted(out, pictureFile_.substr(pictureFile_.find_last_of('/') + 1));
}

}  // namespace forms
