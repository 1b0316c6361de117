// The yardstick for start-up: a plain window of the same size with the same
// kinds of widgets as the game, and nothing of the game.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QFont font = QApplication::font();
    font.setPixelSize(17);
    QApplication::setFont(font);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    for (const char* title : {"Puzzle", "Options", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QLatin1String(title));
        for (int i = 0; i < 4; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* title = new QLabel(QStringLiteral("Title"), client);
    title->setGeometry(317, 6, 406, 30);
    for (QRect rect : {QRect(8, 51, 1025, 130), QRect(400, 200, 633, 176)}) {
        auto* memo = new QPlainTextEdit(QStringLiteral("Some text\n\nMore text"), client);
        memo->setGeometry(rect);
        memo->setReadOnly(true);
    }
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            auto* square = new QWidget(client);
            square->setGeometry(8 + 60 * c, 200 + 60 * r, 60, 60);
            auto* label = new QLabel(QStringLiteral("1"), client);
            label->setGeometry(8 + 60 * c, 210 + 60 * r, 60, 40);
        }
    }
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(QString::number(i), client);
        button->setGeometry(400 + 60 * (i % 6), 395 + 40 * (i / 6), 31, 31);
    }
    window.resize(1040, 567 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
