#pragma once

// Boards written as text, one token a field, rows separated by '/':
//   .      white, empty          3     lime, "3"
//   y      yellow hint "0"       r     red, empty       r3   red, "3"
//   c      cream, empty          c12   cream, "12"
//   -      hidden
// e.g. "2 . . 2 / 3 3 3 0 / y . y . / c5 c4 c c2".

#include "board.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace nolira::test {

inline Field fieldFromToken(const std::string& token) {
    Field field;
    field.visible = true;
    if (token == "-") {
        field.visible = false;
        field.text.clear();
    } else if (token == ".") {
        field.colour = clWhite;
        field.text.clear();
    } else if (token == "y") {
        field.colour = clYellow;
        field.text = "0";
    } else if (token[0] == 'r') {
        field.colour = clRed;
        field.text = token.substr(1);
    } else if (token[0] == 'c') {
        field.colour = clCream;
        field.text = token.substr(1);
    } else if (token.find_first_not_of("0123456789") == std::string::npos) {
        field.colour = clLime;
        field.text = token;
    } else {
        throw std::invalid_argument("unknown field token: " + token);
    }
    return field;
}

inline std::string tokenFromField(const Field& field) {
    if (!field.visible)
        return "-";
    switch (field.colour) {
    case clWhite:
        return field.text.empty() ? "." : "w" + field.text;
    case clYellow:
        return field.text == "0" ? "y" : "y" + field.text;
    case clRed:
        return "r" + field.text;
    case clCream:
        return "c" + field.text;
    case clLime:
        return field.text.empty() ? "l" : field.text;
    default:
        return "?" + field.text;
    }
}

// Sets the fields of the rows given; the rest of the board is hidden. The last
// row given is the sum row, so n is one less than the number of rows.
inline Board boardFromText(const std::string& text) {
    Board board;
    for (auto& row : board.fields)
        for (auto& field : row)
            field = fieldFromToken("-");
    std::istringstream rows(text);
    std::string rowText;
    int r = 0;
    while (std::getline(rows, rowText, '/')) {
        std::istringstream tokens(rowText);
        std::string token;
        int c = 0;
        while (tokens >> token)
            board.fields[r][c++] = fieldFromToken(token);
        ++r;
    }
    board.iSize = r - 1;
    board.iSizeOption = board.iSize;
    return board;
}

// The active area of the board (rows and columns 0 to iSize) in the form above.
inline std::string textFromBoard(const Board& board) {
    std::string text;
    for (int r = 0; r <= board.iSize; ++r) {
        if (r > 0)
            text += " / ";
        for (int c = 0; c <= board.iSize; ++c) {
            if (c > 0)
                text += ' ';
            text += tokenFromField(board.fields[r][c]);
        }
    }
    return text;
}

} // namespace nolira::test

namespace nolira::test {

// Stores the column sums of the sum row; `shown` marks the given ones.
inline void setSums(Board& board, const std::vector<int>& sums, const std::vector<bool>& shown) {
    for (std::size_t c = 0; c < sums.size(); ++c) {
        board.aNumbers[board.iSize][c] = sums[c];
        board.aGiven[board.iSize][c] = shown[c];
    }
}

} // namespace nolira::test
