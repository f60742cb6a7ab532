#pragma once

#include <QLabel>

// A label that says when its text changes, so the calculation window can react when another
// window writes one of its result labels or the cadastral code. setText hides QLabel's own: call
// it through this type.
class Etichetta : public QLabel {
    Q_OBJECT
  public:
    explicit Etichetta(QWidget* genitore = nullptr) : QLabel(genitore) {}

    void setText(const QString& testo);

  signals:
    void testoCambiato(const QString& testo);
};

// A white, bordered label for a result.
Etichetta* NuovaEtichettaRisultato(const char* nome, QWidget* genitore,
                                   Qt::Alignment allineamento = Qt::AlignRight | Qt::AlignVCenter);
