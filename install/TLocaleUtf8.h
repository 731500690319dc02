#pragma once

// While alive, the calling thread reads and writes multibyte text as UTF-8, whatever the
// process locale. libarchive converts entry names through it, and in the "C" locale it loses
// every name outside ASCII. No effect on Windows, where libarchive works in UTF-16.
class TLocaleUtf8 {
public:
    TLocaleUtf8();
    ~TLocaleUtf8();
    TLocaleUtf8(const TLocaleUtf8&) = delete;
    TLocaleUtf8& operator=(const TLocaleUtf8&) = delete;

private:
    void* FNovo = nullptr;      // locale_t
    void* FAnterior = nullptr;  // locale_t
};
