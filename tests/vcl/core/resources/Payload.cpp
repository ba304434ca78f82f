// A program carried by the resource tests as binary data.
int main() {
    return 7;
}
