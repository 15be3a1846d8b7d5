// Start-up lands with the spine.
int main() { return 0; }
