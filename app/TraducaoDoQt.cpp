/*
 * Loads Qt's Brazilian Portuguese base translation from the first folder that has it, trying the
 * program's folder before Qt's own, and installs it.
 */
#include "app/TraducaoDoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool CarregarTraducaoDoQt(QTranslator& tradutor, const QString& pastaDoPrograma) {
    const QString arquivo = QStringLiteral("qtbase_pt_BR");
    for (const QString& pasta :
         {pastaDoPrograma, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (!pasta.isEmpty() && tradutor.load(arquivo, pasta)) {
            return QCoreApplication::installTranslator(&tradutor);
        }
    }
    return false;
}
