// A picture cache file is mapped and drawn from in place: whatever its index
// says must lie inside the file.
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "platform/ui/PictureCacheIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<ui::PictureCacheIndex> index = ui::PictureCacheIndex::read(bytes, why);
    // A rejected file must always come with a reason.
    if (!index) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    // The check needs length <= size first so that size - length cannot wrap, and no pointer is
    // formed past the end. For example, with size 10 and length 4, offset 6 passes and offset 7
    // fails.
    const auto inside = [&](const char* at, std::size_t length) {
        return at >= bytes.data() && length <= size && at - bytes.data() <= static_cast<std::ptrdiff_t>(size - length);
    };
    FUZZ_CHECK(inside(index->folder().data(), index->folder().size()));
    for (const ui::CachedPicture& picture : index->pictures()) {
        FUZZ_CHECK(inside(picture.name.data(), picture.name.size()));
        // Width and height are widened before multiplying. The offset is tested first so the
        // subtraction cannot wrap, and each pixel takes 4 bytes.
        const std::size_t pixels = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
        FUZZ_CHECK(picture.pixelsOffset <= size && pixels * 4 <= size - picture.pixelsOffset);
        FUZZ_CHECK(picture.pixelsOffset % 4 == 0);
        // Every listed name must be found again by lookup.
        FUZZ_CHECK(index->find(picture.name) != nullptr);
    }
    return 0;
}
