/*
 * Builds the installer picker: one row of two checkboxes placed straight on a fixed-height inner
 * panel, held at the top of this frame by the stretch below it, with keys equal to the file names.
 */
#include "frame/instaladores/TFrameInstaladores.h"

#include <QVBoxLayout>

TFrameInstaladores::TFrameInstaladores(QWidget* parent)
    : TFrameDeArquivos(QStringLiteral("pnlInstaladoresFiles"), parent) {
    QWidget* interno = PainelInterno();
    interno->setFixedHeight(50);
    interno->setContentsMargins(6, 0, 0, 0);
    PreencherLinha(interno, {{"chkInstaladorServer", "InstaladorTervaloServer.exe", 327},
                             {"chkInstaladorTerminal", "InstaladorTervaloTerminal.exe", 327}});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(interno);
    layout->addStretch(1);

    DefinirFileKeyTable({{"chkInstaladorServer", "InstaladorTervaloServer.exe"},
                         {"chkInstaladorTerminal", "InstaladorTervaloTerminal.exe"}});
}
