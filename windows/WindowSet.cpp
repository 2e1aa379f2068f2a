#include "WindowSet.h"

#include "Unit3.h"
#include "Unit4.h"
#include "form/Application.h"
#include "ruler/Unit1.h"
#include "ruler/Unit2.h"

void createWindowSet(form::Application& application) {
    application.createForm(Form1);
    application.createForm(Form2);
    application.createForm(Form3);
    application.createForm(Form4);
}
