/*
 * Item delegate that paints each version row itself, with no default item styling. Rows take the
 * fixed height given to the constructor, and each row is drawn as a white or highlighted
 * background with grey or white text.
 */
#include "view/componentes/TDelegadoDeVersao.h"

#include "view/componentes/Cores.h"

#include <QPainter>

TDelegadoDeVersao::TDelegadoDeVersao(int alturaDaLinha, QObject* parent)
    : QStyledItemDelegate(parent), FAltura(alturaDaLinha) {}

QSize TDelegadoDeVersao::sizeHint(const QStyleOptionViewItem& opcao,
                                  const QModelIndex& indice) const {
    return {QStyledItemDelegate::sizeHint(opcao, indice).width(), FAltura};
}

void TDelegadoDeVersao::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                              const QModelIndex& indice) const {
    // Hover highlights a row exactly as selection does.
    const bool destacada = opcao.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    pintor->save();
    pintor->fillRect(opcao.rect, destacada ? Cores::AzulMarcaClaro : Cores::Branco);
    pintor->setPen(destacada ? Cores::Branco : Cores::CinzaMedio);
    pintor->setFont(opcao.font);
    // The text is inset 8 pixels on each side and 4 from the top. The save/restore pair keeps the
    // pen and font changes out of the view's later painting.
    pintor->drawText(opcao.rect.adjusted(8, 4, -8, 0), Qt::AlignLeft | Qt::AlignTop,
                     indice.data(Qt::DisplayRole).toString());
    pintor->restore();
}
