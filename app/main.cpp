#include "application.h"
#include "nolira_u1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    nolira::setUpApplication();

    nolira::TfNolira fNolira;
    fNolira.show();
    return QApplication::exec();
}
