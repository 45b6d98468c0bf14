// The picture catalogue for the checker: whether a picture question's name is
// one of the pictures compiled into the quiz, and the nearest names when not.
#pragma once

#include <string>
#include <vector>

// The catalogue entry of that name (ASCII letter case ignored, as resource
// names are looked up), or nullptr.
const struct PictureListEntry* FindPicture(const std::string& name);

// Up to three catalogue names nearest to name by edit distance (letter case
// ignored), nearest first, none more than two edits farther than the first.
std::vector<std::string> NearestPictures(const std::string& name);
