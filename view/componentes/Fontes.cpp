#include "view/componentes/Fontes.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QFont Fonte(const QStringList& familias, int pixels, bool negrito) {
    QFont fonte;
    fonte.setFamilies(familias);
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

}  // namespace

QFont FonteTahoma(int pixels) {
    QFont fonte = Fonte({"Tahoma", "DejaVu Sans", "Verdana"}, pixels, false);
    // The stand-ins run about a tenth wider than Tahoma, and the layout's widths are Tahoma's.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        fonte.setStretch(88);
    }
    return fonte;
}

QFont FonteSegoeUi(int pixels, bool negrito) {
    return Fonte({"Segoe UI", "DejaVu Sans", "Tahoma"}, pixels, negrito);
}
