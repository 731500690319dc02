/*
 * Dock layout: each child sticks to the top, bottom, left or right edge, or fills what is left.
 * setGeometry works in fixed passes: top, bottom, left, right, then client. Each item takes its
 * size plus its margins off the remaining rectangle, in insertion order within a pass. Items added
 * through addItem get TDoca::Nenhuma and are never positioned. The layout owns its QLayoutItems
 * and deletes them when it is destroyed.
 */
#include "view/componentes/TLayoutDoca.h"

#include <QWidget>

namespace {

int Medida(const QLayoutItem& item, int tamanho, bool altura) {
    // A non-negative Tamanho is used as is; -1 falls back to the item's size hint along the docked
    // axis.
    if (tamanho >= 0) {
        return tamanho;
    }
    const QSize dica = item.sizeHint();
    return altura ? dica.height() : dica.width();
}

}  // namespace

TLayoutDoca::TLayoutDoca(QWidget* pai) : QLayout(pai) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // With no margins, no spacing and no size constraint, the layout never resizes its parent to
    // fit the children.
    setSizeConstraint(QLayout::SetNoConstraint);
}

TLayoutDoca::~TLayoutDoca() {
    // takeAt removes the entry from FItens, so index 0 yields the next item until the list is
    // empty and it returns null.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void TLayoutDoca::Adicionar(QWidget* filho, TDoca doca, int tamanho, QMargins margens) {
    // addChildWidget makes the child a child of the layout's widget before it is wrapped in an
    // item.
    addChildWidget(filho);
    FItens.append({new QWidgetItem(filho), doca, tamanho, margens});
    invalidate();
}

void TLayoutDoca::addItem(QLayoutItem* item) {
    FItens.append({item, TDoca::Nenhuma, -1, {}});
    invalidate();
}

QLayoutItem* TLayoutDoca::itemAt(int indice) const {
    // Out-of-range indexes give null, which is how QLayout callers detect the end of the items.
    return indice >= 0 && indice < FItens.size() ? FItens[indice].Item : nullptr;
}

QLayoutItem* TLayoutDoca::takeAt(int indice) {
    if (indice < 0 || indice >= FItens.size()) {
        return nullptr;
    }
    return FItens.takeAt(indice).Item;
}

QSize TLayoutDoca::sizeHint() const {
    if (const QWidget* pai = parentWidget()) {
        // The hint is the parent's current size, so the layout never asks its parent to grow or
        // shrink.
        return pai->size();
    }
    return {0, 0};
}

void TLayoutDoca::setGeometry(const QRect& area) {
    QLayout::setGeometry(area);
    QRect resto = area.marginsRemoved(contentsMargins());
    const auto posicionar = [](const TItem& item, const QRect& retangulo) {
        // Widgets are placed directly; any other item, such as a nested layout, is placed through
        // its own setGeometry.
        if (QWidget* w = item.Item->widget()) {
            w->setGeometry(retangulo);
        } else {
            item.Item->setGeometry(retangulo);
        }
    };
    // Pass order decides who gets the corners: top and bottom items span the full width, while
    // left and right items only get the height left between them.
    for (const TDoca passo :
         {TDoca::Topo, TDoca::Base, TDoca::Esquerda, TDoca::Direita, TDoca::Cliente}) {
        for (const TItem& item : FItens) {
            if (item.Doca != passo) {
                continue;
            }
            const QMargins& m = item.Margens;
            const QRect dentro = resto.marginsRemoved(m);
            switch (passo) {
                case TDoca::Topo: {
                    const int altura = Medida(*item.Item, item.Tamanho, true);
                    posicionar(item, QRect(dentro.left(), dentro.top(), dentro.width(), altura));
                    // Margins take space too. A top item 40 high with 5 above and 5 below moves
                    // the remaining top down by 50.
                    resto.setTop(resto.top() + m.top() + altura + m.bottom());
                    break;
                }
                case TDoca::Base: {
                    const int altura = Medida(*item.Item, item.Tamanho, true);
                    // QRect::bottom is inclusive, hence the + 1 to land the item's last row on the
                    // area's last row.
                    posicionar(item, QRect(dentro.left(), dentro.bottom() + 1 - altura,
                                           dentro.width(), altura));
                    resto.setBottom(resto.bottom() - m.top() - altura - m.bottom());
                    break;
                }
                case TDoca::Esquerda: {
                    const int largura = Medida(*item.Item, item.Tamanho, false);
                    posicionar(item, QRect(dentro.left(), dentro.top(), largura, dentro.height()));
                    resto.setLeft(resto.left() + m.left() + largura + m.right());
                    break;
                }
                case TDoca::Direita: {
                    const int largura = Medida(*item.Item, item.Tamanho, false);
                    posicionar(item, QRect(dentro.right() + 1 - largura, dentro.top(), largura,
                                           dentro.height()));
                    // The right edge shrinks just as the bottom does, by the width plus both side
                    // margins.
                    resto.setRight(resto.right() - m.left() - largura - m.right());
                    break;
                }
                case TDoca::Cliente:
                    // Client items get whatever the earlier passes left, minus their own margins;
                    // each one gets that same rectangle.
                    posicionar(item, dentro);
                    break;
                case TDoca::Nenhuma:
                    break;
            }
        }
    }
}
