#include "calculation/MainForm.h"

#include "frame/FinestraProvvisoria.h"
#include "frame/FormAttiva.h"
#include "frame/Interazione.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QComboBox* Combo(QWidget* genitore, const char* nome) {
    auto* combo = new QComboBox(genitore);
    combo->setObjectName(QLatin1String(nome));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->hide();
    return combo;
}

}  // namespace

MainForm::MainForm() : FinestraCompito(QStringLiteral("MainForm"), QStringLiteral("Calcola IMU")) {
    Combo1 = Combo(this, "Combo1");
    Combo3 = Combo(this, "Combo3");
    Combo2 = Combo(this, "Combo2");
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->hide();
    Command1 = new QPushButton(QStringLiteral("&Calcola IMU"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    PreparaFinestraProvvisoria(this, QColor(224, 232, 240));
    Modulo1::FormAttiva = 1;
}

void MainForm::Azzera() {
    Combo1->setEditText(QString());
    Combo3->setEditText(QString());
    Combo2->setEditText(QString());
    Text2->setText(QString::number(interazione().Oggi().year()));
    Label8->clear();
}
