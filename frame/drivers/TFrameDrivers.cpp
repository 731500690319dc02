/*
 * Builds the driver file picker the same way as the add-on frame: two checkbox rows, top and
 * bottom, on the inner panel, which fills this frame.
 */
#include "frame/drivers/TFrameDrivers.h"

#include <QVBoxLayout>

TFrameDrivers::TFrameDrivers(QWidget* parent)
    : TFrameDeArquivos(QStringLiteral("pnlDriversFiles"), parent) {
    QWidget* interno = PainelInterno();
    auto* linhas = new QVBoxLayout(interno);
    linhas->setContentsMargins(6, 0, 0, 0);
    linhas->setSpacing(0);
    linhas->addWidget(CriarLinha(interno, "Panel1",
                                 {{"chkEpsonTmT20", "DriverEpsonTmT20.zip", 193},
                                  {"chkBematechMp4200", "DriverBematechMp4200.zip", 221},
                                  {"chkDriver3", "Driver3.exe", 180}}));
    // The stretch keeps Panel2 at the bottom.
    linhas->addStretch(1);
    linhas->addWidget(CriarLinha(interno, "Panel2",
                                 {{"chkDriver4", "Driver4.exe", 193},
                                  {"chkDriver5", "Driver5.exe", 221},
                                  {"chkDriver6", "Driver6.exe", 180}}));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(interno);

    // Here the keys are full file names with extensions, and for the first two they differ from
    // the captions shown, so the key, not the caption, names the file sought.
    DefinirFileKeyTable({{"chkEpsonTmT20", "driver-epson-tm-t20-tm-t20x.zip"},
                         {"chkBematechMp4200", "driver-bematech-mp-4200.zip"},
                         {"chkDriver3", "Driver3.exe"},
                         {"chkDriver4", "Driver4.exe"},
                         {"chkDriver5", "Driver5.exe"},
                         {"chkDriver6", "Driver6.exe"}});
}
