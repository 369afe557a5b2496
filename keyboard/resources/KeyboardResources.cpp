#include "keyboard/resources/KeyboardResources.h"

#include "platform/ui/EmbeddedPictures.h"

// Made by quelda_embed_pictures(keyboard_resources NAME keyboard_images ...),
// and the same for the twins drawn at twice the size.
extern "C" int quelda_pictures_keyboard_images();
extern "C" int quelda_pictures_keyboard_images_2x();

bool InitKeyboardResources() {
    return ui::registerPictures(&quelda_pictures_keyboard_images) &&
           ui::registerPictures(&quelda_pictures_keyboard_images_2x);
}
