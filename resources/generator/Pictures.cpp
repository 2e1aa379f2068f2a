#include "Art.h"

std::vector<NamedPicture> pointerPictures();

std::vector<NamedPicture> allPictures() {
    std::vector<NamedPicture> pictures = pointerPictures();
    return pictures;
}
