/*
 * On POSIX, switches the calling thread's character-type locale to C.UTF-8 for the object's
 * lifetime and restores the previous one on destruction; on Windows it does nothing.
 */
#include "install/TLocaleUtf8.h"

#ifndef _WIN32
#include <locale.h>
#endif

#ifdef _WIN32

TLocaleUtf8::TLocaleUtf8() = default;
TLocaleUtf8::~TLocaleUtf8() = default;

#else

TLocaleUtf8::TLocaleUtf8() {
    locale_t novo = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (novo == static_cast<locale_t>(nullptr)) {
        return;  // names outside ASCII may then be unreadable, and the ZIP refused
    }
    FNovo = novo;
    FAnterior = uselocale(novo);
}

TLocaleUtf8::~TLocaleUtf8() {
    if (FNovo != nullptr) {
        uselocale(static_cast<locale_t>(FAnterior));
        freelocale(static_cast<locale_t>(FNovo));
    }
}

#endif
