// ImageGenericRecordClass: a table of at most 50 images (the avatars, the phase images) with two
// fixed image indices that its owner uses for two standing images.
#pragma once

#include "ui/images/ImageTable.h"

class ImageGenericRecordClass : public ImageTableClass
{
public:
    static constexpr int kMaxImages = 50;

    // Empty table, maximum 50, both fixed indices -1.
    ImageGenericRecordClass();

    // The count, each image and a closing line, to standard output.
    void Print() override;

    // The two fixed indices (in the avatar table: 0 images/avatars/empty.jpg, 1
    // images/avatars/unknown.jpg); -1 none, and for which outside 0 and 1.
    int GetFixedIndex(int which) const;
    void SetFixedIndex(int which, int index);

private:
    int mFixedIndices[2] = {-1, -1};
};
