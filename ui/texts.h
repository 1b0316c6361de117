// The game's own words, character for character.
#pragma once

#include <QString>

namespace nolira {

// A text of this file as the toolkit takes it.
inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace nolira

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
// %1 is the puzzle website's home page, %2 the inventor's page.
inline constexpr char kCopyright[] =
    "The Nolira puzzle was invented by Quendrel and first published in the puzzle magazine "
    "\"Grübelpost\", March 2019. More Nolira puzzles are found on the \"Devuro rar Uduzore\" "
    "website (%1) and on Quendrel's page (%2). This program is free software under the MIT "
    "licence and uses the Qt toolkit under the GNU LGPL version 3.";

// When the desktop cannot open a web page. %1 is its address.
inline constexpr char kLinkTitle[] = "Nolira";
inline constexpr char kLinkNotOpened[] =
    "The web page could not be opened. Perhaps no web browser is installed.\r\n\r\n"
    "Its address, to copy into a browser:\r\n%1";

// --- Menus ---------------------------------------------------------------------

inline constexpr char kMenuPuzzle[] = "Puzzle";
inline constexpr char kMenuNew[] = "New";
inline constexpr char kMenuExit[] = "Exit";
inline constexpr char kMenuOptions[] = "Options";
inline constexpr char kMenuSize[] = "Puzzle size";
inline constexpr const char* kMenuSizes[] = {"3 x 4", "4 x 5", "5 x 6"}; // sizes 3, 4, 5
inline constexpr char kMenuHelp[] = "Help";
inline constexpr char kMenuCopyright[] = "Source and copyright";
inline constexpr char kMenuPuzzleWebsite[] = "\"Devuro rar Uduzore\" website";
inline constexpr char kMenuInventorPage[] = "Nolira site of Quendrel";
inline constexpr char kMenuAbout[] = "About";

// --- Buttons -------------------------------------------------------------------

inline constexpr char kDone[] = "Done";
inline constexpr char kShow[] = "Show";
inline constexpr char kClear[] = "Clear";
inline constexpr char kClearAll[] = "Clear all";

// --- What a screen reader says -------------------------------------------------

inline constexpr char kRulesName[] = "Rules";
inline constexpr char kHelpName[] = "Help";

// Rows and columns are counted from 1 here.
inline constexpr char kFieldName[] = "Row %1, column %2: %3"; // %3: what the field holds
inline constexpr char kSumName[] = "Sum of column %1: %2";    // %2: the sum, or kHiddenSum
inline constexpr char kHiddenSum[] = "hidden";
inline constexpr char kEmptyField[] = "empty";
inline constexpr char kHint[] = "hint %1";
inline constexpr char kSelected[] = ", selected";
inline constexpr char kMarkedNotSelected[] = ", marked, not selected";

inline constexpr char kWhiteMeaning[] = "White: no number yet.";
inline constexpr char kLimeMeaning[] = "Lime: holds a number.";
inline constexpr char kRedMeaning[] = "Red: marked by a click.";
inline constexpr char kYellowMeaning[] = "Yellow: a hint, given from the start.";
inline constexpr char kCreamMeaning[] = "Cream: the sum of the column above.";
inline constexpr char kWritesHere[] = " The number buttons write into this field.";
inline constexpr char kWritesNotHere[] =
    " The number buttons do not write into it until it is clicked again.";

// What the number buttons and Clear act on, as their descriptions say it.
inline constexpr char kWritesInto[] = "Writes into row %1, column %2.";
inline constexpr char kEmpties[] = "Empties row %1, column %2.";
inline constexpr char kNoFieldSelected[] = "No field is selected.";

// What a screen reader says of a move as it happens.
inline constexpr char kNoLongerSelected[] = ", no longer selected"; // after a field's name
inline constexpr char kNoLongerMarked[] = ", no longer marked";     // likewise
inline constexpr char kMarkedAgain[] = ", marked again";            // likewise
inline constexpr char kBoardEmptyAgain[] = "The board is empty again.";
inline constexpr char kNothingWrittenYet[] = "Nothing is written yet.";
inline constexpr char kShowFillsIn[] = "Show fills in the solution."; // after a failed check
inline constexpr char kSolutionShown[] = "The solution is shown.";
inline constexpr char kNewPuzzle[] = "New %1 puzzle.";    // %1: a size as the menu names it
inline constexpr char kNextPuzzle[] = "Next puzzle: %1."; // likewise

} // namespace nolira::texts
