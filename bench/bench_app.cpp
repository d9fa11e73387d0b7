// The program's own start-up, exactly as main.cpp does it, with a first-paint probe.
// Started by bench_startup.
#include "firstpaint.h"

#include "shell/Unit1.h"
#include "shell/environment.h"
#include "shell/program.h"

int main(int argc, char **argv)
{
    shell::prepareEnvironment();
    QApplication app(argc, argv);
    shell::setUpApplication(app);
    shell::Program program(shell::Program::Build::AfterFirstFrame);
    FirstPaintProbe probe(Form1);
    program.start();
    return app.exec();
}
