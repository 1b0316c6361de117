// The board on screen: 36 fields, each a square with its text over it.
#pragma once

#include "board.h"

#include <QObject>

class QWidget;

namespace nolira {

class FieldLabel;
class FieldShape;

// The fields lie at the layout's places on the client area and carry the
// names shGrid00 to shGrid55 and laGrid00 to laGrid55, by which tests and
// assistive tools find them.
class BoardView final : public QObject {
    Q_OBJECT
public:
    // Creates the fields on `client`, which owns them and the view.
    explicit BoardView(QWidget* client);

    // Brings every field in line with `board`: whether it is shown, its
    // colour, its text and what a screen reader says of it.
    void show(const Board& board);

Q_SIGNALS:
    // A left click on a field's text, or its press action.
    void fieldClicked(nolira::Cell cell);

private:
    Grid<FieldShape*> shapes_{};
    Grid<FieldLabel*> labels_{};
};

} // namespace nolira
