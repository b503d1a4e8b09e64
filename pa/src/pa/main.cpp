// Process entry of olm-fold.
namespace pa {
int run(int argc, char** argv);
}

int main(int argc, char** argv) { return pa::run(argc, argv); }
