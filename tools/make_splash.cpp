// Placeholder until the splash tool lands.
int main() { return 0; }
