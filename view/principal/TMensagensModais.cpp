#include "view/principal/TMensagensModais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString kTitulo = QStringLiteral("Korvane");

}  // namespace

void TMensagensModais::Informar(const QString& texto) {
    QMessageBox caixa(QMessageBox::Information, kTitulo, texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

bool TMensagensModais::Confirmar(const QString& texto) {
    QMessageBox caixa(QMessageBox::Question, kTitulo, texto, QMessageBox::Yes | QMessageBox::No,
                      QApplication::activeWindow());
    // The window speaks Portuguese; Qt's own button texts would be English here.
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    return caixa.exec() == QMessageBox::Yes;
}

QString TMensagensModais::EscolherPasta(const QString& titulo, const QString& inicial) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicial,
                                             QFileDialog::ShowDirsOnly);
}
