#pragma once

#include <QString>

class QTranslator;

// Loads Qt's own Brazilian Portuguese texts (standard buttons, the folder dialog) into
// tradutor and installs it: from pastaDoPrograma first, where the Windows package ships the
// file, else from Qt's translations folder. False when neither has it; Qt then speaks English.
bool CarregarTraducaoDoQt(QTranslator& tradutor, const QString& pastaDoPrograma);
