/*
 * Declares the installer checkbox frame, built entirely in its constructor.
 */
#pragma once

#include "frame/TFrameDeArquivos.h"

class TFrameInstaladores : public TFrameDeArquivos {
    Q_OBJECT
public:
    explicit TFrameInstaladores(QWidget* parent = nullptr);
};
