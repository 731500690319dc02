/*
 * Builds the add-on file picker: two rows of checkboxes on the inner panel, the first at the top
 * and the second pushed to the bottom by the stretch between them, then the inner panel filling
 * this frame edge to edge. The key table maps each checkbox name to the file key it stands for.
 */
#include "frame/addons/TFrameAddons.h"

#include <QVBoxLayout>

TFrameAddons::TFrameAddons(QWidget* parent)
    : TFrameDeArquivos(QStringLiteral("pnlAddonFiles"), parent) {
    QWidget* interno = PainelInterno();
    auto* linhas = new QVBoxLayout(interno);
    linhas->setContentsMargins(6, 0, 0, 0);
    linhas->setSpacing(0);
    linhas->addWidget(CriarLinha(interno, "Panel1",
                                 {{"chkFiadex", "Fiadex.exe", 129},
                                  {"chkSpoolerDesk", "SpoolerDesk.exe", 168},
                                  {"chkBibliox", "Bibliox.zip", 80},
                                  {"chkModelos", "Modelos.zip", 111},
                                  {"chkTemplates", "TemplatesPlus.zip", 104}}));
    // Takes all spare height, so Panel2 sits at the bottom whatever the frame's height.
    linhas->addStretch(1);
    linhas->addWidget(
        CriarLinha(interno, "Panel2",
                   {{"chkTintaro", "Tintaro.zip", 129}, {"chkAcessoIni", "Acesso.ini", 100}}));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(interno);

    // The add-on keys carry no extension, so any packaging of the module matches.
    DefinirFileKeyTable({{"chkSpoolerDesk", "SpoolerDesk"},
                         {"chkBibliox", "Bibliox"},
                         {"chkModelos", "Modelos"},
                         {"chkTemplates", "Templates"},
                         {"chkFiadex", "Fiadex"},
                         {"chkTintaro", "Tintaro"},
                         {"chkAcessoIni", "Acesso.ini"}});
}
