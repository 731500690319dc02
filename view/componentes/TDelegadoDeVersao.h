#pragma once

#include <QStyledItemDelegate>

// Rows of the version list: a fixed height, the text at the row's top left.
class TDelegadoDeVersao : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoDeVersao(int alturaDaLinha, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override;

private:
    int FAltura;
};
