#include "app/App.h"

int main(int argc, char** argv) {
    return Velmora::App::Run(argc, argv);
}
