// The board's fields made at their places and kept in line with the board.
#include "board_view.h"

#include "field_widgets.h"
#include "fonts.h"
#include "layout.h"
#include "palette.h"
#include "puzzle.h"
#include "spoken_words.h"

namespace nolira {

namespace {

// The name of a field's control: the prefix, then its row and column digits.
QString gridObjectName(const char* prefix, int row, int col) {
    // Row 2, column 4 with prefix "laGrid" gives "laGrid24".
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(row).arg(col);
}

} // namespace

BoardView::BoardView(QWidget* client) : QObject(client) {
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            auto* shape = new FieldShape(client);
            shape->setObjectName(gridObjectName("shGrid", r, c));
            layout::place(shape, layout::fieldShape(r, c));
            shapes_[r][c] = shape;
        }
    }
    // Made after every shape, so that each text lies on top of its square.
    const QFont fieldFont = pixelFont(client->font(), layout::kFieldFontPixels, true);
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            auto* label = new FieldLabel(client);
            label->setObjectName(gridObjectName("laGrid", r, c));
            layout::place(label, layout::fieldText(r, c));
            label->setFont(fieldFont);
            // Row and column are captured by value, since the loop variables are gone when a click
            // arrives.
            connect(label, &FieldLabel::clicked, this, [this, r, c] {
                Q_EMIT fieldClicked({r, c});
            });
            labels_[r][c] = label;
        }
    }
}

void BoardView::show(const Board& board) {
    for (int r = 0; r < kCapacity; ++r) {
        for (int c = 0; c < kCapacity; ++c) {
            const Field& field = board.fields[r][c];
            FieldShape* shape = shapes_[r][c];
            FieldLabel* label = labels_[r][c];
            const bool shows = field.visible && label->isHidden();
            shape->setVisible(field.visible);
            label->setVisible(field.visible);
            shape->setBrushColor(paintedColour(field.colour));
            label->setAnswersClick(answersClick(field));
            // A screen reader handles each change event before the news that
            // follows (main_window.cpp), so only changes are sent. A field
            // that shows again sends its name even where it is unchanged: a
            // screen reader that asked while it was hidden got none
            // (accessibility.cpp). The name is set before the text: a label
            // without a name of its own announces a new text as a new name.
            if (field.visible) {
                const QString name = fieldAccessibleName(board, r, c);
                if (shows || label->accessibleName() != name)
                    label->setAccessibleName(name);
            }
            label->setText(QString::fromStdString(field.text));
            if (!field.visible)
                continue;
            const QString description = fieldAccessibleDescription(board, r, c);
            if (label->accessibleDescription() != description)
                label->setAccessibleDescription(description);
        }
    }
}

} // namespace nolira
