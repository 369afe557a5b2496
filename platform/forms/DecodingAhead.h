#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/TImage.h"
#include "platform/ui/Image.h"

namespace forms {

// The pictures of images still to be decoded, decoded on a helper thread from
// now on: a form being shown goes on with its showing meanwhile, and its first
// paint hands them over.
class DecodingAhead {
public:
    explicit DecodingAhead(const std::vector<const TImage*>& images);
    // Gives each of these images its picture when it still waits for the file
    // that was decoded; the others are decoded when they are drawn.
    void HandTo(const std::vector<const TImage*>& images);

private:
    struct Waiting {
        const TImage* image;  // compared only, never followed: it may be gone
        std::string file;
        std::optional<TImage::FileStamp> stamp;
    };
    std::vector<Waiting> images_;
    std::unique_ptr<ui::PictureDecoding> decoding_;
};

}  // namespace forms
