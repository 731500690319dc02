#include "platform/TConfiguracao.h"
#include "view/principal/TMensagensModais.h"
#include "view/principal/TPagePrincipal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    // Qt's own texts (edit menus, dialogs) in the window's language: beside the program on
    // Windows, the system's copy elsewhere.
    QTranslator textosDoQt;
    const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    if (textosDoQt.load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QApplication::applicationDirPath() + QStringLiteral("/translations")) ||
        textosDoQt.load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&textosDoQt);
    }
    TPagePrincipal janela(LerConfiguracao(), std::make_unique<TMensagensModais>());
    janela.show();
    return QApplication::exec();
}
