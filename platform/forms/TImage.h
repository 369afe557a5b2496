#pragma once

#include <optional>
#include <vector>

#include "platform/core/FileStamp.h"
#include "platform/forms/TControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureDensity.h"

namespace forms {

// A picture from a file (BMP, PNG or JPEG). Stretch scales it to the control,
// AutoSize sizes the control to it, Center centres it; Transparent on a bitmap
// leaves out every pixel of the colour of its bottom-left pixel.
//
// A file's picture is decoded when it is first drawn or asked for, or while its
// form is being shown (DecodingAhead): a skin gives pictures to every page's
// controls, and those of hidden pages are never drawn until their page shows.
// Loading the same, unchanged file again keeps it.
class TImage : public TControl {
public:
    explicit TImage(TForm& owner);

    std::string_view KindName() const override { return "TImage"; }

    using FileStamp = core::FileStamp;
    // Nothing when the file is not there.
    static std::optional<FileStamp> stampOf(const std::string& path) { return core::fileStamp(path); }

    // False (and an empty picture) when the file cannot be read as a picture.
    // A caller that has just looked at the file passes its stamp, which spares
    // looking again.
    bool LoadPicture(const std::string& path, std::optional<FileStamp> stamp = std::nullopt);
    void SetPicture(const ui::Image& picture);
    void ClearPicture();
    const ui::Image& Picture() const;
    // The picture's size, without decoding a file that is not decoded yet.
    ui::Size PictureSize() const { return pictureSize_; }
    // Decodes the pictures of these images that are still to be decoded, several
    // at once; a form does so for the images it is about to draw.
    static void DecodePictures(const std::vector<const TImage*>& images);
    const std::string& PictureFile() const { return pictureFile_; }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    void Paint(ui::DeviceContext& dc, const ui::Rect& rect) override;
    bool SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                     std::string& error) override;
    void DescribeState(std::ostream& out) const override;

protected:
    void AdjustSize() override;
    bool HasCaption() const override { return false; }

private:
    friend class DecodingAhead;
    void Prepare();
    void Decode() const;
    std::optional<ui::Image> FromCache() const;
    bool TakeFromCache() const;  // false when the picture is still to be decoded
    void TakeDecoded(ui::Image picture) const;
    void PassOverTwin() const;
    const ui::Image& Shown() const;

    mutable ui::Image picture_;
    mutable ui::Image keyed_;  // the picture keyed out, when transparent, made at its first drawing
    mutable bool pending_ = false;  // pictureFile_ is still to be decoded into picture_
    mutable ui::Size pictureSize_;
    std::optional<FileStamp> stamp_;  // of pictureFile_ when it was loaded
    std::string pictureFile_;
    // What pictureFile_ is decoded from on this screen: its twin drawn at
    // twice the size on a dense one.
    mutable ui::PictureSource source_;
    bool isBitmap_ = false;
    bool stretch_ = false;
    bool autoSize_ = false;
    bool center_ = false;
    bool transparent_ = false;
};

}  // namespace forms
