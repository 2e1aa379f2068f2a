/*
 * Gathers the four groups of pictures into the one list that main.cpp writes or checks, moving
 * each picture out of its group's temporary vector.
 */
#include "Art.h"

std::vector<NamedPicture> pointerPictures();
std::vector<NamedPicture> toolbarPictures();
std::vector<NamedPicture> iconPictures();
std::vector<NamedPicture> logoPictures();

std::vector<NamedPicture> allPictures() {
    std::vector<NamedPicture> pictures;
    for (auto group : {pointerPictures, toolbarPictures, iconPictures, logoPictures}) {
        for (NamedPicture& picture : group()) {
            pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}
