// The yardstick for start-up: a plain window of the same size with the same
// kinds of widgets as the game, and nothing of the game but its geometry, its
// font and the words of its menu bar.
#include "fonts.h"
#include "layout.h"
#include "texts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace nolira;

using layout::place;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(gameFont(QApplication::font()));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    for (const char* title : {texts::kMenuPuzzle, texts::kMenuOptions, texts::kMenuHelp}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 0; i < 4; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    place(new QLabel(QStringLiteral("Title"), client), layout::kTitle);
    for (const layout::Rect& rect : {layout::kRules, layout::kHelp}) {
        auto* memo = new QPlainTextEdit(QStringLiteral("Some text\n\nMore text"), client);
        place(memo, rect);
        memo->setReadOnly(true);
    }
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            place(new QWidget(client), layout::fieldShape(r, c));
            place(new QLabel(QStringLiteral("1"), client), layout::fieldText(r, c));
        }
    }
    for (int d = 0; d <= 5; ++d)
        place(new QPushButton(QString::number(d), client), layout::numberButton(d));
    for (const layout::Rect& rect :
         {layout::kDone, layout::kShow, layout::kClear, layout::kClearAll})
        place(new QPushButton(QStringLiteral("Button"), client), rect);
    window.resize(layout::kClientWidth,
                  layout::kClientHeight + window.menuBar()->sizeHint().height());
    window.show();
    return QApplication::exec();
}
