#pragma once
// Neighbour wells by name: a well name's parts are its pieces split at '-' (the string list's
// delimited-text rules); a part a name lacks equals nothing, so such a name never qualifies.

#include <string_view>

namespace unitcorr {

// Part 1 of both names equal, and part 2 or part 3 equal (both names lower case).
bool SharesNameParts(std::string_view jh, std::string_view target);
// Part 1 of both names equal.
bool SharesFirstNamePart(std::string_view jh, std::string_view target);
// The number of parts of a name.
int NamePartCount(std::string_view name);

}  // namespace unitcorr
