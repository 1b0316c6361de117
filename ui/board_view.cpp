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
            // Every change is an event to a screen reader, which it works
            // through before it comes to what follows: only changes are told.
            // A hidden field is nameless to a screen reader, whatever name
            // the label keeps (accessibility.cpp): nothing is told as it
            // hides, and its name as it shows, as a screen reader may have
            // asked for it while it was hidden; its description only where it
            // changed since it was last shown. The name comes before the
            // text: a label with no name of its own tells of a new text as a
            // new name.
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
