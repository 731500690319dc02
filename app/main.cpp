#include "platform/TConfiguracao.h"
#include "view/principal/TMensagensModais.h"
#include "view/principal/TPagePrincipal.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    TPagePrincipal janela(LerConfiguracao(), std::make_unique<TMensagensModais>());
    janela.show();
    return QApplication::exec();
}
