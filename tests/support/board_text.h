#pragma once

// Boards written as text: one token a field, rows separated by '/', the last
// row given being the sum row. T stands for one or more digits.
//   .    white, empty          wT   white, showing T
//   T    lime, showing T       l    lime, empty
//   y    yellow hint "0"       yT   yellow, showing T
//   r    red, empty            rT   red, showing T
//   c    cream, empty          cT   cream, showing T
//   -    hidden (what it keeps is not written)
// In the sum row a token also says which column sums are shown, and what the
// stored sum is: a field showing T is the shown sum T, an empty one a hidden
// sum. Where the field shows something else, "=S" follows: the shown sum S,
// or "=-" for a hidden sum, so "c1=6" shows 1 over the stored sum 6.
// A hidden sum's stored value is not written: nothing reads it.
// e.g. "2 . . 2 / 3 3 3 0 / y . y . / c5 c4 c c2".

#include "board.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace nolira::test {

inline bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

inline Field fieldFromToken(const std::string& token) {
    auto withText = [&](Colour colour, std::string text) {
        if (!text.empty() && !isNumber(text))
            throw std::invalid_argument("unknown field token: " + token);
        return Field{true, colour, std::move(text)};
    };
    if (token == "-")
        return {false, Colour::White, ""};
    if (token == ".")
        return {true, Colour::White, ""};
    if (token == "l")
        return {true, Colour::Lime, ""};
    if (token == "y")
        return {true, Colour::Yellow, "0"};
    if (isNumber(token))
        return {true, Colour::Lime, token};
    switch (token[0]) {
    case 'w':
        return withText(Colour::White, token.substr(1));
    case 'y':
        return withText(Colour::Yellow, token.substr(1));
    case 'r':
        return withText(Colour::Red, token.substr(1));
    case 'c':
        return withText(Colour::Cream, token.substr(1));
    default:
        throw std::invalid_argument("unknown field token: " + token);
    }
}

inline std::string tokenFromField(const Field& field) {
    if (!field.visible)
        return "-";
    const std::string& text = field.text;
    switch (field.colour) {
    case Colour::White:
        return text.empty() ? "." : "w" + text;
    case Colour::Lime:
        return text.empty() ? "l" : text;
    case Colour::Yellow:
        return text == "0" ? "y" : "y" + text;
    case Colour::Red:
        return "r" + text;
    case Colour::Cream:
        return "c" + text;
    }
    return "?";
}

// The fields of the rows given and the shown and stored column sums; the rest
// of the board is hidden. The puzzle's size is one less than the rows given.
inline Board boardFromText(const std::string& text) {
    Board board;
    for (auto& row : board.fields)
        for (auto& field : row)
            field = fieldFromToken("-");
    std::istringstream rows(text);
    std::string rowText;
    int r = 0;
    std::vector<std::string> sums; // the sum row's "=S" parts, once it is known
    while (std::getline(rows, rowText, '/')) {
        std::istringstream tokens(rowText);
        std::string token;
        sums.clear();
        for (int c = 0; tokens >> token; ++c) {
            const auto equals = token.find('=');
            sums.push_back(equals == std::string::npos ? "" : token.substr(equals + 1));
            board.fields[r][c] = fieldFromToken(token.substr(0, equals));
        }
        ++r;
    }
    board.size = r - 1;
    board.nextSize = board.size;
    const int n = board.size;
    for (int c = 0; c < int(sums.size()); ++c) {
        const std::string& shown = sums[c].empty() ? board.fields[n][c].text : sums[c];
        board.given[n][c] = shown != "-" && !shown.empty();
        board.solution[n][c] = board.given[n][c] ? std::stoi(shown) : 0;
    }
    return board;
}

// The active area of the board (rows and columns 0 to its size) in the form above.
inline std::string textFromBoard(const Board& board) {
    const int n = board.size;
    std::string text;
    for (int r = 0; r <= n; ++r) {
        if (r > 0)
            text += " / ";
        for (int c = 0; c <= n; ++c) {
            if (c > 0)
                text += ' ';
            const Field& field = board.fields[r][c];
            text += tokenFromField(field);
            if (r < n || !field.visible)
                continue;
            // The stored sum, where the field alone does not tell it.
            const std::string sum = std::to_string(board.solution[n][c]);
            if (board.given[n][c] && field.text != sum)
                text += "=" + sum;
            else if (!board.given[n][c] && !field.text.empty())
                text += "=-";
        }
    }
    return text;
}

// Everything of the board a player can act on, in one line: the active area,
// the selection, the size of the next puzzle and the commands that are open.
// Equal snapshots before and after an action mean it changed nothing.
inline std::string snapshotOf(const Board& board) {
    std::string text = textFromBoard(board);
    text += " | sel ";
    text += board.selection
                ? std::to_string(board.selection->row) + "," + std::to_string(board.selection->col)
                : "none";
    text += " | next " + std::to_string(board.nextSize);
    const Commands on = board.enabled();
    for (bool enabled : {on.check, on.showSolution, on.clearAll, on.digit4, on.digit5})
        text += enabled ? " 1" : " 0";
    return text;
}

} // namespace nolira::test
