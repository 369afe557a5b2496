/*
 * Only images still pending and not served from the cache are recorded, each with its file and
 * stamp, and all their files go to one PictureDecoding. HandTo takes every result at once and
 * matches them by position.
 */
#include "platform/forms/DecodingAhead.h"

namespace forms {

DecodingAhead::DecodingAhead(const std::vector<const TImage*>& images) {
    std::vector<std::string> files;
    // Pictures of a cache are taken at once: no thread is started for them.
    for (const TImage* image : images) {
        if (image->pending_ && !image->TakeFromCache()) {
            // The position in images_ equals the position in files, and so in the decoded
            // pictures.
            images_.push_back({image, image->pictureFile_, image->stamp_});
            files.push_back(image->source_.path);
        }
    }
    if (!files.empty()) {
        decoding_ = std::make_unique<ui::PictureDecoding>(std::move(files));
    }
}

void DecodingAhead::HandTo(const std::vector<const TImage*>& images) {
    if (decoding_ == nullptr) {
        return;
    }
    std::vector<ui::Image> pictures = decoding_->take();
    // Reset, so a second HandTo returns at once.
    decoding_.reset();
    for (const TImage* image : images) {
        for (std::size_t i = 0; i < images_.size(); ++i) {
            const Waiting& waiting = images_[i];
            // An image that changed its file or stamp since then, or is no longer pending, gets
            // nothing.
            if (waiting.image == image && image->pending_ && image->pictureFile_ == waiting.file &&
                image->stamp_ == waiting.stamp) {
                image->TakeDecoded(std::move(pictures[i]));
                break;
            }
        }
    }
}

}  // namespace forms
