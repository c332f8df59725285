-- What the content's scripts say of themselves: this one came with a hot update.
DeliveryVersion = {
    number = 2,
    text = "Scripts of version 2, from the hot update",
    color = "#7fd6a0",
}
