-- Payment forms the user defines, numbered above the five built into the system (0 gotówka to 4 inna). Records
-- store the number in their FormaPlat column; a number without a row here has no form of its own.
create table FormaPlatnosci (
    FormaPlat integer not null primary key,
    Tekst     citext
);
