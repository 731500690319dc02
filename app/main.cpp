#include "app/TraducaoDoQt.h"
#include "platform/TConfiguracao.h"
#include "view/principal/TMensagensModais.h"
#include "view/principal/TPagePrincipal.h"

#include <QApplication>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QTranslator traducaoDoQt;
    CarregarTraducaoDoQt(traducaoDoQt, QCoreApplication::applicationDirPath());
    TPagePrincipal janela(LerConfiguracao(), std::make_unique<TMensagensModais>());
    janela.show();
    return QApplication::exec();
}
