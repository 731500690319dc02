#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

// Nenhuma: placed by hand (the default for items added through QLayout's own calls).
enum class TDoca { Nenhuma, Topo, Base, Esquerda, Direita, Cliente };

// Docks children to a side of the parent, or lets one fill what is left, in the order they
// were added; the parent's padding is the layout's contents margins. Tops stack first, then
// bottoms, lefts, rights, and the client last, so a side strip always spans the whole edge.
class TLayoutDoca : public QLayout {
public:
    explicit TLayoutDoca(QWidget* pai);
    ~TLayoutDoca() override;

    // tamanho: the height of a top or bottom strip, the width of a left or right one;
    // -1 takes the widget's size hint.
    void Adicionar(QWidget* filho, TDoca doca, int tamanho = -1, QMargins margens = {});

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    int count() const override { return static_cast<int>(FItens.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return {0, 0}; }
    void setGeometry(const QRect& area) override;

private:
    struct TItem {
        QLayoutItem* Item;
        TDoca Doca;
        int Tamanho;
        QMargins Margens;
    };
    QList<TItem> FItens;
};
