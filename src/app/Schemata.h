/*
 * Declares a dialog class and the global pointer to it.
 */
#pragma once

#include <QDialog>

class TPudorysne_schema : public QDialog {
    Q_OBJECT
public:
    explicit TPudorysne_schema(QWidget *parent = nullptr);
};

extern TPudorysne_schema *Pudorysne_schema;
