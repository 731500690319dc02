/*
 * Shows the window's messages as modal boxes parented to whichever window is active, so each call
 * blocks until the user answers.
 */
#include "view/principal/TMensagensModais.h"

#include "view/principal/TextosDaJanela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void TMensagensModais::Informar(const QString& texto) {
    QMessageBox caixa(QMessageBox::Information, kTituloDasCaixas, texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

bool TMensagensModais::Confirmar(const QString& texto) {
    QMessageBox caixa(QMessageBox::Question, kTituloDasCaixas, texto,
                      QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // The window speaks Portuguese; Qt's own button texts would be English here.
    caixa.button(QMessageBox::Yes)->setText(kSim);
    caixa.button(QMessageBox::No)->setText(kNao);
    // Any result other than Yes, including a box closed some other way, counts as no.
    return caixa.exec() == QMessageBox::Yes;
}

QString TMensagensModais::EscolherPasta(const QString& titulo, const QString& inicial) {
    // The dialog opens at inicial and lists folders only.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicial,
                                             QFileDialog::ShowDirsOnly);
}
