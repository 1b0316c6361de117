#pragma once

// The game's own words, character for character.

namespace nolira::texts {

inline constexpr char kCaption[] = "Nolira";
inline constexpr char kTitle[] = "Logic game: Nolira.";

inline constexpr char kRules[] =
    "Nolira rules:\n"
    "\n"
    "1. In each grid fields, write numbers from 1 to N (N = number of total rows/columns - 1).\n"
    "2. All numbers M in a row must be identical or 0. The number M must be present exactly M "
    "times in the row.\n"
    "3. A number in the last row indicates the sum of the numbers in the corresponding colum.";

inline constexpr char kHelp[] =
    "Nolira application help:\n"
    "\n"
    "Click the field, where you want to place a number, then click a number button to write it "
    "into the selected field. Use the \"Clear\" button to clear the selected field.\n"
    "\n"
    "When you have written all your numbers, push the \"Done\" button to check the solution.";

inline constexpr char kCheckTitle[] = "Nolira";
inline constexpr char kSolved[] = "You have successfully solved this Nolira puzzle!";
inline constexpr char kNotSolved[] =
    "Sorry. Your numbers are no valid solution of this Nolira puzzle !";

inline constexpr char kAboutTitle[] = "About \"Nolira\"";
inline constexpr char kAbout[] =
    "Logic game: Nolira.\r\n"
    "Fill the grid fields with numbers from 1 to N or 0, according to the Nolira game "
    "rules.\r\n\r\n"
    "Version 1.0, September 2020.\r\n"
    "See also: Source and copyright.";

inline constexpr char kCopyrightTitle[] = "Source and copyright";

} // namespace nolira::texts
