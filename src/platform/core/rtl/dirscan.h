#pragma once
// Directory scan by mask, in the style of FindFirst/FindNext. Masks follow the original:
// '*' and '?' wildcards, compared without regard to ASCII case; "*.*" also matches names
// without a dot. Files and folders are both listed, "." and ".." never. The order is by
// case-folded name, so results never depend on the file system.

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

struct TSearchRec {
    std::string Name;  // the entry's name, without its folder
    bool IsDirectory = false;
    long long Size = 0;
};

// Entries of the folder of `pathAndMask` (e.g. "D:\db\S11\w1*.*") whose names match its mask.
// A missing folder gives an empty list.
std::vector<TSearchRec> FindAll(std::string_view pathAndMask);

bool MatchesMask(std::string_view name, std::string_view mask);

// FindFirst/FindNext over FindAll: 0 while an entry was found, non-zero at the end.
struct TSearchCursor {
    std::vector<TSearchRec> entries;
    std::size_t next = 0;
};
int FindFirst(std::string_view pathAndMask, TSearchCursor& cursor, TSearchRec& rec);
int FindNext(TSearchCursor& cursor, TSearchRec& rec);
void FindClose(TSearchCursor& cursor);

}  // namespace rtl
