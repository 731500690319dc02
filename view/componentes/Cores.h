/*
 * Named colours shared by the view's components, each a fully opaque RGB QColor. Being inline,
 * each one is a single object across every file that includes this header.
 */
#pragma once

#include <QColor>

namespace Cores {

inline const QColor Branco{255, 255, 255};
inline const QColor Cinza{128, 128, 128};
inline const QColor CinzaMedio{160, 160, 164};
inline const QColor Azul{0, 0, 255};
inline const QColor AzulMarca{0, 186, 255};
inline const QColor AzulMarcaClaro{0, 185, 255};
inline const QColor AzulPalido{125, 219, 255};
inline const QColor QuaseBranco{242, 242, 242};
inline const QColor FundoCreme{244, 244, 235};
inline const QColor VerdeFinal{24, 239, 6};
inline const QColor VermelhoFalha{220, 53, 34};

}  // namespace Cores
