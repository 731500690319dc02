/*
 * Declares the add-on checkbox frame, built entirely in its constructor.
 */
#pragma once

#include "frame/TFrameDeArquivos.h"

class TFrameAddons : public TFrameDeArquivos {
    Q_OBJECT
public:
    explicit TFrameAddons(QWidget* parent = nullptr);
};
